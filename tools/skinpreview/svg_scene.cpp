/*
 * Writes a Scene as one SVG document of the given size. Each readable picture layer is embedded as
 * Base64 PNG data inside a nested viewport at its control's place. The captions follow as text
 * elements, so they are drawn above every picture. Pictures keep the pixel size read from their
 * PNG header and are clipped by the viewport, not scaled. Text goes through Escape and colours
 * through Colour, so they fit into SVG attributes and element content.
 */
#include "tools/skinpreview/svg_scene.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/datakit/png_size.h"
#include "tools/datakit/text_util.h"

namespace skinpreview {

// Standard Base64 with '=' padding. The loop turns each whole three-byte group into four six-bit
// characters, and one or two leftover bytes make a last group padded with two or one '='. For
// example, four bytes give one full group and one leftover byte, eight characters in all; an empty
// string gives an empty result.
std::string Base64(const std::string& bytes) {
    static const char kTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += {kTable[v >> 18], kTable[(v >> 12) & 63], kTable[(v >> 6) & 63], kTable[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += {kTable[v >> 18], kTable[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += {kTable[v >> 18], kTable[(v >> 12) & 63], kTable[(v >> 6) & 63], '='};
    }
    return out;
}

namespace {

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reorders the 0x00BBGGRR value into #rrggbb: 0x00FF8000 gives red 00, green 80 and blue ff, so
// "#0080ff". The buffer holds exactly those seven characters and the terminator.
std::string Colour(unsigned bgr) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF,
                  (bgr >> 16) & 0xFF);
    return buffer;
}

}  // namespace

std::string SceneToSvg(const Scene& scene, int width, int height) {
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n";
    for (const PictureLayer& layer : scene.pictures) {
        std::optional<datakit::PixelSize> size = datakit::ReadPngSize(layer.file);
        std::ifstream in(layer.file, std::ios::binary);
        // A layer is skipped when its size or bytes cannot be read or its control has no area, so
        // no empty nested viewport is written.
        if (!size || !in || layer.width <= 0 || layer.height <= 0) continue;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // A nested viewport cuts the picture at the control's edges; it is never stretched.
        svg << "<svg x=\"" << layer.left << "\" y=\"" << layer.top << "\" width=\"" << layer.width
            << "\" height=\"" << layer.height << "\"><!-- " << layer.control << " -->"
            << "<image x=\"0\" y=\"0\" width=\"" << size->width << "\" height=\"" << size->height
            << "\" href=\"data:image/png;base64," << Base64(bytes.str()) << "\"/></svg>\n";
    }
    for (const CaptionLayer& caption : scene.captions) {
        // A label's text starts at its top edge; the baseline lies about one em lower.
        svg << "<text x=\"" << caption.left << "\" y=\"" << caption.top + caption.pixelSize
            << "\" font-family=\"'" << Escape(datakit::ToUtf8(caption.font))
            << "', 'DejaVu Sans', sans-serif\" font-size=\"" << caption.pixelSize << "\" fill=\""
            << Colour(caption.colour) << "\">" << Escape(datakit::ToUtf8(caption.text))
            << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace skinpreview
