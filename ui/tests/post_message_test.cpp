// Messages posted to windows: queued from any thread, handed out by the message loop through
// the application's hook and the window procedure, in the order they were posted.
#include <thread>
#include <vector>

#include "ui/tests/fixture.h"

namespace ui {
namespace {

using testing::UiTest;

// One user message as the form's Dispatch saw it, compared field by field with the defaulted
// equality.
struct Received {
    std::uintptr_t window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    friend bool operator==(const Received&, const Received&) = default;
};

// Both lie inside the range RecordingForm records, kUser up to kUser + 0xFF.
constexpr std::uint32_t kFirst = msg::kUser + 1;
constexpr std::uint32_t kSecond = msg::kUser + 2;

// Records what its message map sees of the user messages; the rest goes the default way.
class RecordingForm : public TForm {
  public:
    explicit RecordingForm(TComponent& app) : TForm(app, L"RecordingForm") {
        SetBorderStyle(BorderStyle::None);
        SetClientSize(200, 100);
    }
    void Dispatch(Message& m) override {
        // User messages are recorded, passed to OnUser and then stopped, so the base Dispatch
        // never sees them; all others go on to it.
        if (m.message >= msg::kUser && m.message < msg::kUser + 0x100) {
            received.push_back({m.window, m.message, m.wParam, m.lParam});
            if (OnUser) OnUser(m);
            return;
        }
        TForm::Dispatch(m);
    }
    std::vector<Received> received;
    std::function<void(Message&)> OnUser;
};

class PostMessageTest : public UiTest {
  protected:
    RecordingForm& ShowRecording() {
        RecordingForm& form = app.CreateForm<RecordingForm>();
        form.Show();
        return form;
    }
};

TEST_F(PostMessageTest, PostedFromAnotherThreadArrivesOnlyWhenTheQueueIsHandled) {
    RecordingForm& form = ShowRecording();
    const std::uintptr_t window = form.Handle();
    // Values at the far ends of wParam and lParam check that both travel through the queue
    // unchanged.
    const std::uintptr_t bigW = ~std::uintptr_t{0} - 5;
    std::vector<bool> accepted;
    std::thread worker([&] {
        // accepted is written only by the worker and read only after join.
        accepted.push_back(backend.PostWindowMessage(window, kFirst, 1, -1));
        accepted.push_back(backend.PostWindowMessage(window, kSecond, bigW, INTPTR_MIN));
        accepted.push_back(backend.PostWindowMessage(window, kFirst, 0, 0x12345678));
    });
    worker.join();
    EXPECT_EQ(accepted, (std::vector<bool>{true, true, true}));
    // Posting only queues: nothing is delivered until the queue is handled on this thread.
    EXPECT_TRUE(form.received.empty());
    EXPECT_EQ(backend.PendingMessages(), 3u);

    app.ProcessMessages();
    EXPECT_EQ(form.received, (std::vector<Received>{{window, kFirst, 1, -1},
                                                    {window, kSecond, bigW, INTPTR_MIN},
                                                    {window, kFirst, 0, 0x12345678}}));
    EXPECT_EQ(backend.PendingMessages(), 0u);
    // A second pass finds the queue empty and delivers nothing more.
    app.ProcessMessages();
    EXPECT_EQ(form.received.size(), 3u);
}

TEST_F(PostMessageTest, ManyThreadsPostingLoseNothingAndKeepEachThreadsOrder) {
    RecordingForm& form = ShowRecording();
    // 8000 messages in all; each thread sends its index as wParam and a running count as lParam.
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                form.Post(kFirst, static_cast<std::uintptr_t>(t), i);
        });
    }
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(backend.PendingMessages(), static_cast<std::size_t>(kThreads * kEach));
    app.ProcessMessages();
    ASSERT_EQ(form.received.size(), static_cast<std::size_t>(kThreads * kEach));
    std::vector<std::intptr_t> next(kThreads, 0);
    for (const Received& r : form.received) {
        ASSERT_LT(r.wParam, static_cast<std::uintptr_t>(kThreads));
        // Threads may interleave, but each thread's counts must arrive as 0, 1, 2 and so on, with
        // none missing.
        EXPECT_EQ(r.lParam, next[r.wParam]++);
    }
}

TEST_F(PostMessageTest, TheApplicationsHookSeesPostedMessagesFirstAndCanDropThem) {
    RecordingForm& form = ShowRecording();
    std::vector<std::uint32_t> hooked;
    app.OnMessage = [&](Message& m, bool& handled) {
        hooked.push_back(m.message);
        EXPECT_EQ(m.window, form.Handle());
        // Marking kSecond handled keeps it from the form, so only kFirst is recorded.
        handled = m.message == kSecond;
    };
    EXPECT_TRUE(form.Post(kFirst, 1, 2));
    EXPECT_TRUE(form.Post(kSecond, 3, 4));
    app.ProcessMessages();
    EXPECT_EQ(hooked, (std::vector<std::uint32_t>{kFirst, kSecond}));
    EXPECT_EQ(form.received, (std::vector<Received>{{form.Handle(), kFirst, 1, 2}}));
}

TEST_F(PostMessageTest, PostsToWindowsThatDoNotExistAreRefused) {
    RecordingForm& form = ShowRecording();
    // A zero handle and handles no window owns are refused, from this thread and from another, and
    // they queue nothing.
    EXPECT_FALSE(backend.PostWindowMessage(0, kFirst, 0, 0));
    EXPECT_FALSE(backend.PostWindowMessage(0xDEAD, kFirst, 0, 0));
    std::thread worker([&] { EXPECT_FALSE(backend.PostWindowMessage(0xBEEF, kFirst, 0, 0)); });
    worker.join();
    EXPECT_EQ(backend.PendingMessages(), 0u);
    app.ProcessMessages();
    EXPECT_TRUE(form.received.empty());
}

TEST_F(PostMessageTest, AWindowDestroyedBeforeItsMessagesAreHandledTakesThemAlong) {
    RecordingForm& doomed = app.CreateForm<RecordingForm>();
    RecordingForm& other = app.CreateForm<RecordingForm>();
    doomed.Show();
    other.Show();
    const std::uintptr_t gone = doomed.Handle();
    EXPECT_TRUE(doomed.Post(kFirst, 1, 1));
    EXPECT_TRUE(other.Post(kFirst, 2, 2));
    EXPECT_TRUE(doomed.Post(kSecond, 3, 3));
    bool hookSawTheDeadWindow = false;
    app.OnMessage = [&](Message& m, bool&) { hookSawTheDeadWindow |= m.window == gone; };
    // Removing the form destroys its window. Its two queued messages are dropped without reaching
    // the hook, while the other form's message still arrives.
    app.RemoveComponent(doomed);
    app.ProcessMessages();
    EXPECT_FALSE(hookSawTheDeadWindow);
    EXPECT_EQ(other.received, (std::vector<Received>{{other.Handle(), kFirst, 2, 2}}));
    // The dead handle is refused from then on.
    EXPECT_FALSE(backend.PostWindowMessage(gone, kFirst, 0, 0));
}

TEST_F(PostMessageTest, AFormPostsOnlyOnceItHasItsWindow) {
    RecordingForm& form = app.CreateForm<RecordingForm>();
    // Before Show the form has no window, so Post fails and queues nothing.
    EXPECT_FALSE(form.Post(kFirst, 0, 0));
    EXPECT_EQ(backend.PendingMessages(), 0u);
    form.Show();
    EXPECT_TRUE(form.Post(kFirst, 5, 6));
    app.ProcessMessages();
    EXPECT_EQ(form.received, (std::vector<Received>{{form.Handle(), kFirst, 5, 6}}));
}

TEST_F(PostMessageTest, MessagesPostedWhileHandlingWaitForTheNextRound) {
    RecordingForm& form = ShowRecording();
    form.OnUser = [&](Message& m) {
        if (m.message == kFirst) form.Post(kSecond, m.wParam + 1, 0);
    };
    form.Post(kFirst, 1, 0);
    form.Post(kFirst, 10, 0);
    app.ProcessMessages();
    // Each kFirst handler posts one more message, but a pass handles only what was queued when it
    // began. That gives two messages now and the two replies next time, with wParam 1 + 1 and 10 +
    // 1.
    EXPECT_EQ(form.received.size(), 2u);
    EXPECT_EQ(backend.PendingMessages(), 2u);
    app.ProcessMessages();
    ASSERT_EQ(form.received.size(), 4u);
    EXPECT_EQ(form.received[2].message, kSecond);
    EXPECT_EQ(form.received[2].wParam, 2u);
    EXPECT_EQ(form.received[3].wParam, 11u);
}

TEST_F(PostMessageTest, TheMessageLoopHandlesEverythingPostedUntilTheQueueIsEmpty) {
    RecordingForm& form = app.CreateForm<RecordingForm>();
    form.OnUser = [&](Message& m) {
        if (m.wParam < 3) form.Post(kFirst, m.wParam + 1, 0);
    };
    form.Show();
    form.Post(kFirst, 0, 0);
    // The chain runs wParam 0, 1, 2, 3 and stops posting at 3, so Run returns with the queue empty
    // after four messages.
    app.Run();
    ASSERT_EQ(form.received.size(), 4u);
    EXPECT_EQ(form.received.back().wParam, 3u);
    EXPECT_EQ(backend.PendingMessages(), 0u);
}

TEST_F(PostMessageTest, AHandlerThatRaisesShowsTheErrorAndTheQueueGoesOn) {
    RecordingForm& form = ShowRecording();
    form.OnUser = [](Message& m) {
        if (m.message == kFirst) throw Error(ErrorKind::Other, L"Device gone");
    };
    app.SetTitle(L"Panel");
    form.Post(kFirst, 0, 0);
    form.Post(kSecond, 0, 0);
    // The error from kFirst is shown in one message box, and kSecond is still delivered.
    app.ProcessMessages();
    EXPECT_EQ(form.received.size(), 2u);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    // A full stop is added to the error text.
    EXPECT_EQ(backend.MessageBoxes()[0].text, L"Device gone.");
}

TEST_F(PostMessageTest, TheApplicationWindowTakesCloseAndItsSystemCommands) {
    RecordingForm& main = ShowRecording();
    const std::uintptr_t appWindow = app.Handle();
    // The minimize command is posted from another thread and takes effect only when the queue is
    // handled.
    std::thread worker([&] {
        EXPECT_TRUE(backend.PostWindowMessage(appWindow, msg::kSysCommand, kScMinimize, 0));
    });
    worker.join();
    EXPECT_FALSE(app.Minimized());
    app.ProcessMessages();
    EXPECT_TRUE(app.Minimized());
    backend.PostWindowMessage(appWindow, msg::kSysCommand, kScRestore, 0);
    app.ProcessMessages();
    EXPECT_FALSE(app.Minimized());
    // Commands to the application window never reach the main form's Dispatch.
    EXPECT_TRUE(main.received.empty());
    backend.PostWindowMessage(appWindow, msg::kClose, 0, 0);
    EXPECT_FALSE(app.Terminated());
    // Close sent to the application window ends the application once it is handled.
    app.ProcessMessages();
    EXPECT_TRUE(app.Terminated());
}

}  // namespace
}  // namespace ui
