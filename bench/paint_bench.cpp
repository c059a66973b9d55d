// Repainting a skinned form under the Windows backend (run it under Wine or on Windows): an
// 800 x 500 borderless form with a background picture and twelve labels in three fonts, as
// the panel's main window has. Three cases, each timed over many frames:
//   full    the whole client repainted (a skin change, a window uncovered);
//   label   one label's caption changed and only it repainted (a level read-out, the 20 ms
//           animation of the panel);
//   measure an auto-sized label's caption changed without painting (measuring the text).
// Frames are painted through the message loop (invalidate, then ProcessMessages delivers
// WM_PAINT), so the figures include the copy to the screen.
//
// Usage: paint_bench [frames=500]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"
#include "ui/ui.h"
#include "ui/win32/win32_backend.h"

namespace {

// A 32-bit uncompressed BMP of one colour.
void WriteBmp(const std::filesystem::path& path, int width, int height, std::uint32_t bgra) {
    const std::uint32_t pixels = static_cast<std::uint32_t>(width * height * 4);
    std::vector<unsigned char> bytes;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    put('B' | ('M' << 8), 2);
    put(54 + pixels, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(32, 2);
    put(0, 4);
    put(pixels, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int i = 0; i < width * height; ++i)
        put(bgra, 4);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class TBenchForm : public ui::TForm {
  public:
    TBenchForm(ui::TComponent& app, const std::wstring& background) : ui::TForm(app, L"BenchForm") {
        SetBorderStyle(ui::BorderStyle::None);
        SetClientSize(800, 500);
        SetCaption(L"PaintBench");
        auto& back = Add<ui::TImage>(L"Back");
        back.SetAutoSize(true);
        back.LoadPicture(background);
        const ui::TFont fonts[] = {{L"Tahoma", 8, ui::kClWhite, false},
                                   {L"Tahoma", 10, ui::kClWhite, true},
                                   {L"Arial", 9, 0x00FFFF, false}};
        for (int i = 0; i < 12; ++i) {
            auto& label = Add<ui::TLabel>(L"Label" + std::to_wstring(i));
            label.SetTransparent(true);
            label.SetFont(fonts[i % 3]);
            label.SetCaption(L"Level " + std::to_wstring(i));
            label.SetLeft(20 + (i % 4) * 190);
            label.SetTop(40 + (i / 4) * 120);
            labels.push_back(&label);
        }
    }
    std::wstring ClassName() const override { return L"TBenchForm"; }
    std::vector<ui::TLabel*> labels;
};

template <class Frame>
void Time(const char* name, int frames, Frame&& frame) {
    frame(0);  // the first frame sets up what later ones reuse
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= frames; ++i)
        frame(i);
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    std::printf("%-8s %6d frames  %9.1f us/frame\n", name, frames, spent.count() / frames);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 500;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "paint_bench";
    std::filesystem::create_directories(folder);
    WriteBmp(folder / "back.bmp", 800, 500, 0xFF203040);

    platform::win32::Win32Platform real;
    platform::Platform api = real.platform();
    ui::win32::Win32Backend backend(api.files);
    ui::TApplication app(backend);
    app.SetTitle(L"PaintBench");
    int status = 0;
    app.Guard([&] {
        auto& form = app.CreateForm<TBenchForm>((folder / "back.bmp").wstring());
        form.Show();
        app.ProcessMessages();
        const ui::Rect client{0, 0, form.ClientWidth(), form.ClientHeight()};
        ui::TLabel& readout = *form.labels[5];
        Time("full", frames, [&](int) {
            form.InvalidateArea(client);
            app.ProcessMessages();
        });
        readout.SetAutoSize(false);
        readout.SetWidth(120);
        Time("label", frames, [&](int i) {
            readout.SetCaption(L"Level " + std::to_wstring(i % 100) + L" dB");
            app.ProcessMessages();
        });
        ui::TLabel& sized = *form.labels[6];
        sized.SetVisible(false);
        Time("measure", frames, [&](int i) { sized.SetCaption(L"Gain " + std::to_wstring(i)); });
        status = sized.Width() > 0 ? 0 : 1;
    });
    std::filesystem::remove_all(folder);
    return status;
}
