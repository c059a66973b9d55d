// A headless application on a simulated machine, with one borderless 800 x 500 form shown at
// the top left of the screen so that screen and client points coincide.
#pragma once

#include <gtest/gtest.h>

#include "platform/sim/sim_machine.h"
#include "ui/headless/headless_backend.h"
#include "ui/ui.h"

namespace ui::testing {

class PlainForm : public TForm {
  public:
    explicit PlainForm(TComponent& app) : TForm(app, L"PlainForm") {
        SetBorderStyle(BorderStyle::None);
        SetClientSize(800, 500);
    }
};

class UiTest : public ::testing::Test {
  protected:
    UiTest() : backend(machine.files()), app(backend) {}

    PlainForm& ShowForm() {
        PlainForm& form = app.CreateForm<PlainForm>();
        form.Show();
        return form;
    }
    TImage& AddImage(TForm& form, const wchar_t* name, Rect r, int tag = 0) {
        TImage& image = form.Add<TImage>(name);
        image.SetBounds(r.left, r.top, r.Width(), r.Height());
        image.SetTag(tag);
        return image;
    }

    platform::sim::SimMachine machine;
    headless::HeadlessBackend backend;
    TApplication app;
};

}  // namespace ui::testing
