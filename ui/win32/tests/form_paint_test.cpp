// Repainting through the real window system: changes made while one message is handled merge
// into one WM_PAINT, and a paint batch keeps it one when the queue is handled in between.
#include <gtest/gtest.h>

#include <optional>

#include "platform/win32/win32_platform.h"
#include "ui/ui.h"
#include "ui/win32/form_window.h"
#include "ui/win32/win32_backend.h"

namespace ui::win32 {
namespace {

class PlainForm : public TForm {
  public:
    explicit PlainForm(TComponent& app) : TForm(app, L"PaintTestForm") {
        SetBorderStyle(BorderStyle::None);
        SetClientSize(400, 300);
    }
};

// Handles the queue until nothing is left, painting included.
void Settle(TApplication& app) {
    for (int i = 0; i < 20; ++i) {
        app.ProcessMessages();
        Sleep(20);
    }
}

TEST(FormPaint, ChangesRepaintOncePerEmptyQueueAndOnceForABatch) {
    platform::win32::Win32Platform real;
    platform::Platform api = real.platform();
    Win32Backend backend(api.files);
    TApplication app(backend);
    PlainForm& form = app.CreateForm<PlainForm>();
    TImage& first = form.Add<TImage>(L"First");
    first.SetBounds(10, 10, 50, 50);
    TImage& second = form.Add<TImage>(L"Second");
    second.SetBounds(200, 150, 50, 50);
    form.Show();
    Settle(app);
    auto* window = dynamic_cast<FormWindow*>(form.Window());
    ASSERT_NE(window, nullptr);
    ASSERT_GT(window->Paints(), 0);

    struct Case {
        bool batched;
        bool queueHandledBetween;
        int paints;
    };
    const Case cases[] = {
        {false, false, 1},  // two changes in one message: Windows merges them
        {false, true, 2},   // the queue handled in between paints the first alone
        {true, true, 1},    // a batch holds them back until it ends
    };
    for (const Case& c : cases) {
        const int before = window->Paints();
        {
            std::optional<PaintBatch> batch;
            if (c.batched) batch.emplace(form);
            first.SetVisible(!first.Visible());
            if (c.queueHandledBetween) app.ProcessMessages();
            second.SetLeft(second.Left() == 200 ? 220 : 200);
        }
        Settle(app);
        EXPECT_EQ(window->Paints() - before, c.paints)
            << "batched " << c.batched << ", queue handled " << c.queueHandledBetween;
    }
}

}  // namespace
}  // namespace ui::win32
