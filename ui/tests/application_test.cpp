/*
 * Tests the application object on the headless backend. It covers which form becomes the main form
 * and how closing it ends the application, when Run shows the main form and enters the loop, the
 * order of form events, delivery of broadcast messages to a form's WndProc, minimising, how
 * exceptions are shown, and the errors raised when loading pictures. A last test checks that a
 * PaintBatch merges repaints across a handled message queue.
 */
#include "platform/text.h"
#include "ui/tests/fixture.h"
#include "ui/tests/picture_bytes.h"

namespace ui {
namespace {

using testing::PlainForm;
using testing::UiTest;

class ApplicationTest : public UiTest {};

TEST_F(ApplicationTest, FirstFormIsTheMainFormAndItsCloseEndsTheApplication) {
    auto& main = app.CreateForm<PlainForm>();
    auto& second = app.CreateForm<PlainForm>();
    // The first form created becomes the main form.
    EXPECT_EQ(app.MainForm(), &main);
    second.Show();
    // Closing a form other than the main one only hides it and leaves the application running.
    second.Close();
    EXPECT_FALSE(second.Visible());
    EXPECT_FALSE(app.Terminated());
    main.Close();
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(backend.QuitPosted());
}

TEST_F(ApplicationTest, RunShowsTheMainFormUnlessSwitchedOffOrTerminated) {
    auto& main = app.CreateForm<PlainForm>();
    app.SetShowMainForm(false);
    // With ShowMainForm off, Run still enters the loop but leaves the form hidden, so both runs
    // count toward LoopRuns.
    app.Run();
    EXPECT_FALSE(main.Visible());
    app.SetShowMainForm(true);
    app.Run();
    EXPECT_TRUE(main.Visible());
    EXPECT_EQ(backend.LoopRuns(), 2);
    app.Terminate();
    // Once terminated, Run returns without entering the loop, so the count stays at 2.
    app.Run();
    EXPECT_EQ(backend.LoopRuns(), 2);
}

TEST_F(ApplicationTest, FormEventsRunInTheFrameworksOrder) {
    std::vector<std::wstring> events;
    struct Logged : TForm {
        Logged(TComponent& a, std::vector<std::wstring>& log) : TForm(a, L"Logged") {
            OnCreate = [&log](TComponent&) { log.push_back(L"create"); };
            OnActivate = [&log](TComponent&) { log.push_back(L"activate"); };
            OnDestroy = [&log](TComponent&) { log.push_back(L"destroy"); };
            log.push_back(L"constructed");
        }
    };
    {
        // A private machine, backend and application live in this block, so their destruction at
        // the closing brace runs OnDestroy before the check below.
        platform::sim::SimMachine m;
        headless::HeadlessBackend b(m.files());
        TApplication a(b);
        a.CreateForm<Logged>(events).Show();
    }
    // OnCreate runs only after the constructor body, activation follows Show, and destroy comes
    // when the application goes away.
    EXPECT_EQ(events,
              (std::vector<std::wstring>{L"constructed", L"create", L"activate", L"destroy"}));
}

TEST_F(ApplicationTest, MessagesReachTheFormsWindowProcedure) {
    struct Listening : TForm {
        explicit Listening(TComponent& a) : TForm(a, L"Listening") {}
        void WndProc(Message& m) override {
            // Only 0xC123 becomes a close of the main form, which terminates the application;
            // 0xC000 passes through untouched.
            if (m.message == 0xC123) Perform(msg::kClose, 0, 0);
            TForm::WndProc(m);
        }
    };
    app.CreateForm<Listening>().Show();
    backend.Broadcast(0xC000, 0, 0);
    EXPECT_FALSE(app.Terminated());
    backend.Broadcast(0xC123, 0, 0);
    EXPECT_TRUE(app.Terminated());
}

TEST_F(ApplicationTest, MinimiseRestoreAndTheApplicationWindow) {
    app.SetTitle(L"Panel");
    EXPECT_EQ(backend.FindTopWindow(L"TApplication", L"Panel"), app.Handle());
    app.Minimize();
    EXPECT_TRUE(app.Minimized());
    EXPECT_TRUE(backend.ApplicationWindowMinimized());
    app.Restore();
    EXPECT_FALSE(backend.ApplicationWindowMinimized());
    // With the application window's text cleared, a search by title finds nothing and returns 0.
    backend.SetApplicationWindowText(nullptr);
    EXPECT_EQ(backend.FindTopWindow(L"TApplication", L"Panel"), 0u);
}

TEST_F(ApplicationTest, ExceptionDisplayShowsTheMessageWithAPeriodUnderTheTitle) {
    app.SetTitle(L"Panel");
    app.Guard([] { throw Error(ErrorKind::Conversion, L"'x' is not a valid integer value"); });
    app.Guard([] { throw std::runtime_error("foreign"); });
    ASSERT_EQ(backend.MessageBoxes().size(), 2u);
    // The message gets a closing period, the caption is the application title, and the flags are
    // just the error icon.
    EXPECT_EQ(backend.MessageBoxes()[0].text, L"'x' is not a valid integer value.");
    EXPECT_EQ(backend.MessageBoxes()[0].caption, L"Panel");
    EXPECT_EQ(backend.MessageBoxes()[0].flags, mb::kIconError);
    // An exception that is not an Error is shown with empty text.
    EXPECT_EQ(backend.MessageBoxes()[1].text, L"");
}

TEST_F(ApplicationTest, PicturesLoadByExtensionAndFailuresRaiseTheProjectError) {
    auto& form = ShowForm();
    auto& image = form.Add<TImage>(L"Image");
    ASSERT_EQ(machine.files().CreateFolder(L"C:\\skin"), 0u);
    ASSERT_EQ(machine.files().WriteAll(L"C:\\skin\\back.png", testing::PngHeader(800, 500)), 0u);
    // This file carries BMP header bytes under a .png name, so the PNG reader rejects it.
    ASSERT_EQ(machine.files().WriteAll(L"C:\\skin\\fake.png", testing::BmpHeader(1, 1)), 0u);
    image.SetAutoSize(true);
    image.LoadPicture(L"C:\\skin\\back.png");
    // With AutoSize on, the image takes its size from the PNG header's 800 by 500.
    EXPECT_EQ(image.Width(), 800);
    EXPECT_EQ(image.Height(), 500);

    struct Case {
        const wchar_t* path;
        ErrorKind kind;
    };
    // An unknown extension and a header that does not match raise Picture; a missing file raises
    // FileOpen.
    for (const Case& c : {Case{L"C:\\skin\\back.xyz", ErrorKind::Picture},
                          Case{L"C:\\skin\\missing.png", ErrorKind::FileOpen},
                          Case{L"C:\\skin\\fake.png", ErrorKind::Picture}}) {
        try {
            image.LoadPicture(c.path);
            ADD_FAILURE() << "loaded " << platform::text::ToUtf8(c.path);
        } catch (const Error& e) {
            EXPECT_EQ(e.Kind(), c.kind);
        }
    }
    // Each failed load leaves the previously loaded picture in place.
    EXPECT_EQ(image.GetPicture().fileName, L"C:\\skin\\back.png");  // the old picture stays
}

}  // namespace
}  // namespace ui

namespace ui::testing {
namespace {

class PaintTest : public UiTest {};

// Two controls change, with the queue handled in between (as a page switch does): unbatched
// the window repaints at each empty queue, batched once for both.
TEST_F(PaintTest, ChangesInABatchRepaintOnceEvenWhenTheQueueIsHandledBetween) {
    for (const bool batched : {false, true}) {
        PlainForm& form = ShowForm();
        TImage& first = AddImage(form, L"First", {10, 10, 60, 60});
        TImage& second = AddImage(form, L"Second", {500, 300, 560, 360});
        // Running first lets the initial paints finish before the baseline is taken.
        app.Run();
        const int before = backend.Paints(form);
        {
            // The batch exists only in the batched pass, and it ends at the closing brace, before
            // the next Run.
            std::optional<PaintBatch> batch;
            if (batched) batch.emplace(form);
            first.Hide();
            // Handling the queue between the two changes is where the unbatched window repaints
            // the first time.
            app.ProcessMessages();
            second.SetLeft(520);
        }
        app.Run();
        EXPECT_EQ(backend.Paints(form) - before, batched ? 1 : 2) << batched;
        // Nothing changed, nothing repainted.
        app.Run();
        EXPECT_EQ(backend.Paints(form) - before, batched ? 1 : 2) << batched;
        form.Hide();
    }
}

}  // namespace
}  // namespace ui::testing
