// The whole window toolkit.
#pragma once

#include "ui/application.h"
#include "ui/backend.h"
#include "ui/component.h"
#include "ui/convert.h"
#include "ui/dialogs.h"
#include "ui/error.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/image_list.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/region.h"
#include "ui/std_controls.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"
