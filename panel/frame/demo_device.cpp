/*
 * Builds demo mode's simulated device and its surroundings: a virtual device attached to its own
 * device tree, a running audio service, and a registry holding one capture endpoint whose path
 * names the chip's USB IDs. RecorderWaveIn forwards every wave-input call to the device's port and
 * records in `capturing_` which handles have started. The recorder thread from StartRecording
 * waits on that set and, while it is not empty, calls Record every 50 ms. Ports hands the panel a
 * Platform mixing the system's ports with these simulated ones. The destructor stops and joins the
 * thread.
 */
#include "panel/frame/demo_device.h"

#include <algorithm>
#include <chrono>

#include "platform/text.h"

namespace panel::frame {
namespace {

platform::sim::VirtualDeviceConfig DemoConfig() {
    platform::sim::VirtualDeviceConfig config;
    config.plugged = true;
    config.driverInstalled = true;
    config.microphone = true;
    return config;
}

}  // namespace

// The device's wave input as the panel uses it, telling the recorder which captures run.
class DemoDevice::RecorderWaveIn final : public platform::WaveIn {
  public:
    // Both references must outlive the wrapper; DemoDevice owns it through waveIn_, which is
    // declared after device_.
    RecorderWaveIn(DemoDevice& demo, platform::WaveIn& port) : demo_(demo), port_(port) {}
    platform::MmResult Open(const platform::WaveFormat& format, platform::Handle window,
                            platform::Handle& waveIn) override {
        return port_.Open(format, window, waveIn);
    }
    platform::MmResult PrepareHeader(platform::Handle waveIn, std::uint8_t* data,
                                     std::uint32_t length, std::uintptr_t& header) override {
        return port_.PrepareHeader(waveIn, data, length, header);
    }
    platform::MmResult UnprepareHeader(platform::Handle waveIn, std::uintptr_t header) override {
        return port_.UnprepareHeader(waveIn, header);
    }
    platform::MmResult AddBuffer(platform::Handle waveIn, std::uintptr_t header) override {
        return port_.AddBuffer(waveIn, header);
    }
    // The handle is marked as capturing before the start is forwarded. Stop, Reset and Close all
    // unmark it, so a capture counts as running only between Start and the first of these.
    platform::MmResult Start(platform::Handle waveIn) override {
        demo_.SetCapturing(waveIn, true);
        return port_.Start(waveIn);
    }
    platform::MmResult Stop(platform::Handle waveIn) override {
        demo_.SetCapturing(waveIn, false);
        return port_.Stop(waveIn);
    }
    platform::MmResult Reset(platform::Handle waveIn) override {
        demo_.SetCapturing(waveIn, false);
        return port_.Reset(waveIn);
    }
    platform::MmResult Close(platform::Handle waveIn) override {
        demo_.SetCapturing(waveIn, false);
        return port_.Close(waveIn);
    }

  private:
    DemoDevice& demo_;
    platform::WaveIn& port_;
};

const std::wstring& DemoDevice::EndpointPropertiesKey() {
    // A function-local static, so the key is built once, on the first call.
    static const std::wstring key =
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\MMDevices\\Audio\\Capture\\"
        L"{5f9c3a61-0b7e-4c55-9d1e-7a01d47a0001}\\Properties";
    return key;
}

DemoDevice::DemoDevice()
    : device_(DemoConfig()), waveIn_(std::make_unique<RecorderWaveIn>(*this, device_.waveIn())) {
    device_.AttachTo(tree_);
    // Nothing reads the logs of a demo, which runs for hours.
    device_.chip().KeepLog(false);
    device_.driver().KeepLog(false);
    device_.capture().HearVoice();  // the level meter has something to show
    platform::sim::SimService audio;
    audio.state = platform::service_state::kRunning;
    services_.Install(L"audiosrv", audio);
    // The microphone's endpoint as Windows stores it, naming the device's USB IDs.
    const auto& chip = device_.chip().config();
    // The chip's vendor and product IDs are written in hexadecimal between "usb#vid_" and "&pid_".
    const std::wstring devicePath =
        L"{1}.\\\\?\\usb#vid_" + platform::text::Hex(chip.vendorId, 4, false) + L"&pid_" +
        platform::text::Hex(chip.productId, 4, false) +
        L"&mi_00#8&2c4f1a0e&0&0000#{2eef81be-33fa-4800-9670-1cd474972c3f}";
    const auto root = platform::RegRoot::LocalMachine;
    const auto view = platform::RegView::Force64;
    (void)registry_.CreateKey(root, EndpointPropertiesKey(), view);
    (void)registry_.SetValue(root, EndpointPropertiesKey(), view,
                             L"{233164c8-1b2c-4c7d-bc68-b671687a2567},1",
                             platform::RegValue::String(devicePath));
}

DemoDevice::~DemoDevice() {
    {
        // The stop flag is set under the mutex so the recorder's wait predicates see it. The
        // recorder must be joined before the members it reads are destroyed.
        std::lock_guard lock(recorderMutex_);
        recorderStop_ = true;
    }
    recorderWake_.notify_all();
    if (recorder_.joinable()) recorder_.join();
}

void DemoDevice::ConnectMessages(const platform::PostMessageFn& post) {
    device_.ConnectMessages(post);
}

void DemoDevice::SetCapturing(platform::Handle waveIn, bool started) {
    {
        // The set changes under the lock, and the recorder is woken only after the lock is
        // released.
        std::lock_guard lock(recorderMutex_);
        if (started)
            capturing_.insert(waveIn);
        else
            capturing_.erase(waveIn);
    }
    recorderWake_.notify_all();
}

void DemoDevice::StartRecording() {
    // A second call does nothing while the thread exists.
    if (recorder_.joinable()) return;
    recorder_ = std::thread([this] {
        std::unique_lock lock(recorderMutex_);
        for (;;) {
            // The first wait sleeps until a stop or a started capture, so an idle panel never
            // wakes the thread.
            recorderWake_.wait(lock, [this] { return recorderStop_ || !capturing_.empty(); });
            if (recorderStop_) return;
            // The wait returns true only when a stop is requested. After the 50 ms timeout, Record
            // runs only if a capture is still running, since one may have stopped during the wait.
            if (recorderWake_.wait_for(lock, std::chrono::milliseconds(50),
                                       [this] { return recorderStop_; }))
                return;
            // Record runs while the mutex is held, so a SetCapturing call from the panel waits
            // until it returns.
            if (!capturing_.empty()) device_.waveIn().Record();
        }
    });
}

platform::Platform DemoDevice::Ports(const platform::Platform& system) {
    // The watcher keeps a reference to the system's system port, which must stay alive for as long
    // as the chip takes writes.
    device_.chip().WatchWrites([&debug = system.system](const platform::sim::RegisterWrite& w) {
        // The address is written as four hex digits and the value as two.
        debug.DebugOutput(L"demo chip: " + platform::text::Hex(w.address, 4) + L"=" +
                          platform::text::Hex(w.value, 2) + L"\n");
    });
    return platform::Platform{
        system.files,     system.profile,  registry_,       system.environment, system.crypto,
        system.system,    deviceList_,     system.shell,    system.resources,   device_.hid(),
        device_.driver(), device_.audio(), device_.mixer(), *waveIn_,           services_};
}

bool WantsDemo(const std::vector<std::wstring>& arguments) {
    // Only an argument equal to "-demo" counts; for example, "-Demo" or "--demo" does not.
    return std::find(arguments.begin(), arguments.end(), L"-demo") != arguments.end();
}

}  // namespace panel::frame
