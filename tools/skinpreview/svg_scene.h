// A scene as one SVG document: pictures embedded as PNG data, cut to their controls'
// sizes as the window's picture controls cut them, captions as text.
#pragma once

#include <string>

#include "tools/skinpreview/preview_scene.h"

namespace skinpreview {

std::string Base64(const std::string& bytes);

// Returns the SVG text; pictures that cannot be read are left out.
std::string SceneToSvg(const Scene& scene, int width, int height);

}  // namespace skinpreview
