/*
 * Implements the companion's three modes, and RunSoundwarden picks one from the command line:
 * registering with the service control manager, a one-shot restart of the matching devices, or the
 * service body. Each mode first writes an entry trace, and each failure is traced before a numeric
 * code is returned. RestartDevices and AttachFilter both load the published USB device-ID group
 * whole before any device is touched, and both stop with no device action if it does not load.
 * Both walk HID-class devices that the group matches against kReferenceId. RunService runs
 * AttachFilter once after reporting running, then again for each device arrival or control code
 * kRescanCode, until a stop event arrives.
 */
#include "companions/soundwarden/soundwarden.h"

#include "foundation/debug_trace.h"
#include "foundation/device_filter_attach.h"
#include "foundation/published_group.h"
#include "platform/port_handle.h"
#include "platform/text.h"

namespace companions::soundwarden {

namespace {

using platform::ServiceHandle;

// Used both when creating the service and when updating an existing registration, so a repeated
// "/Service" brings an old entry to these same values. The module path is put in quotes so that a
// path with spaces stays one path for the manager. errorControl 1 is SERVICE_ERROR_NORMAL, as the
// test checks.
platform::ServiceConfig OwnConfig(platform::Platform& api) {
    platform::ServiceConfig config;
    config.type = platform::service_type::kOwnProcess;
    config.startType = platform::service_start::kAuto;
    config.errorControl = 1;
    config.binaryPath = L"\"" + api.environment.ModulePath() + L"\"";
    config.displayName = kServiceName;
    return config;
}

// The USB device-ID group the installer published, whole; a failure is traced.
bool LoadGroup(platform::Platform& api, foundation::CDeviceIdMgr& group) {
    const int loaded =
        foundation::LoadPublishedGroup(api.registry, group, foundation::kUsbGroupDisplayName);
    // Any result other than kLoaded counts as a failure; the numeric result is traced in decimal
    // so the reason shows in the debug output.
    if (loaded == foundation::group_load::kLoaded) return true;
    foundation::TraceFailure(api.system, L"Soundwarden: no published device-ID group (" +
                                             platform::text::Decimal(loaded) + L")");
    return false;
}

}  // namespace

int RegisterService(platform::Platform& api) {
    foundation::TraceEnter(api.system, L"Soundwarden::RegisterService");
    // ServiceHandle holds each handle together with the services port. The fixture's TearDown
    // expects no open handle after any return path, so every early return relies on these
    // wrappers.
    ServiceHandle manager(api.services, api.services.OpenManager());
    // Opening the manager fails without administrator rights, as the SetElevated(false) test
    // shows; nothing is created then.
    if (!manager) {
        foundation::TraceFailure(api.system, L"Soundwarden: no service control manager");
        return register_result::kNoManager;
    }
    const platform::ServiceConfig config = OwnConfig(api);
    platform::Handle created = 0;
    platform::WinError error = api.services.Create(manager.get(), kServiceName, config, created);
    // The handle is wrapped before the error is examined, so whatever Create left in created is
    // released on every branch below.
    ServiceHandle service(api.services, created);
    if (error == platform::err::kSuccess) {
        foundation::TraceStatus(api.system, L"Soundwarden registered");
        return register_result::kRegistered;
    }
    // An existing service is not an error: it is reopened and reconfigured with the same config.
    // The simulated manager finds it even when it was installed as "SOUNDWARDEN".
    if (error != platform::service_err::kServiceExists) {
        foundation::TraceFailure(api.system, L"Soundwarden: CreateService failed (" +
                                                 platform::text::Decimal(error) + L")");
        return register_result::kCreateFailed;
    }
    ServiceHandle existing(api.services, api.services.Open(manager.get(), kServiceName));
    // A failed open and a failed ChangeConfig both give kReconfigFailed.
    if (!existing || !api.services.ChangeConfig(existing.get(), config)) {
        foundation::TraceFailure(api.system, L"Soundwarden: the registration was not updated");
        return register_result::kReconfigFailed;
    }
    foundation::TraceStatus(api.system, L"Soundwarden registration updated");
    // An update also returns kRegistered, so only the trace line tells a new registration from a
    // refreshed one.
    return register_result::kRegistered;
}

std::uint32_t RestartDevices(platform::Platform& api) {
    namespace codes = foundation::restart_exit;
    foundation::TraceEnter(api.system, L"Soundwarden::RestartDevices");
    // Every return goes through answer, so the exit code is also traced as "Soundwarden restart
    // answer"; the test looks for that line with each expected code.
    auto answer = [&api](std::uint32_t code) {
        foundation::TraceValue(api.system, L"Soundwarden restart answer",
                               platform::text::Decimal(code));
        return code;
    };
    foundation::CDeviceIdMgr group(api);
    if (!LoadGroup(api, group)) return answer(codes::kNoGroup);
    int matching = 0;
    int restarted = 0;
    // Only present HID-class devices that the group matches are visited. Both counters are
    // captured by reference and updated inside the callback.
    const bool listed = foundation::ForEachMatchingDevice(
        api.deviceList, platform::devclass::kHidClass, foundation::DeviceScope::PresentDevices,
        kReferenceId, group, [&](platform::Handle list, const platform::DeviceInfo& device) {
            ++matching;
            if (foundation::RestartDevice(api.deviceList, list, device)) ++restarted;
        });
    // When no device list could be obtained the counts mean nothing, so they are not traced.
    if (!listed) {
        foundation::TraceFailure(api.system, L"Soundwarden: no device list");
        return answer(codes::kNoDeviceList);
    }
    foundation::TraceValue(api.system, L"Matching devices", platform::text::Decimal(matching));
    foundation::TraceValue(api.system, L"Restarted", platform::text::Decimal(restarted));
    // All or nothing: with 2 matching devices and 1 restarted, the answer is kNotRestarted. With
    // zero matching devices, 0 == 0 gives kRestarted.
    return answer(restarted == matching ? codes::kRestarted : codes::kNotRestarted);
}

int AttachFilter(platform::Platform& api) {
    foundation::TraceEnter(api.system, L"Soundwarden::AttachFilter");
    foundation::CDeviceIdMgr group(api);
    if (!LoadGroup(api, group)) return 0;  // without the whole group no device is touched
    // The test shows the outcome. kDriverName is put first among the lower filters, and an earlier
    // copy of it elsewhere in the list is removed while other entries keep their order. A device
    // whose list already starts with it is not rewritten or restarted again.
    foundation::AttachSummary summary = foundation::AttachFilterToMatchingDevices(
        api.deviceList, platform::devclass::kHidClass, kReferenceId, group, kDriverName);
    if (!summary.listed) {
        foundation::TraceFailure(api.system, L"Soundwarden: no device list");
        return 0;
    }
    foundation::TraceValue(api.system, L"Matching devices",
                           platform::text::Decimal(summary.matching));
    foundation::TraceValue(api.system, L"Filter attached",
                           platform::text::Decimal(summary.attached));
    // A partial failure is only traced; the return value still counts only the devices whose
    // filters were written.
    if (summary.failed != 0)
        foundation::TraceFailure(api.system, L"Soundwarden: " +
                                                 platform::text::Decimal(summary.failed) +
                                                 L" device(s) refused the filter");
    return summary.attached;
}

void RunService(platform::Platform& api, platform::ServiceControl& control) {
    foundation::TraceEnter(api.system, L"Soundwarden::RunService");
    // Running is reported before the first pass, so the manager sees the service as started while
    // that pass is still walking devices.
    control.ReportState(platform::service_state::kRunning);
    AttachFilter(api);
    for (;;) {
        platform::ServiceEvent event = control.NextEvent();
        // A stop ends the loop at once; no event after it is taken, and the test expects exactly
        // four events taken.
        if (event.kind == platform::ServiceEvent::kStop) break;
        // Each rescan is a full pass, so it also catches a device that was plugged without its own
        // arrival event. In the test, a device added while code 129 is handled gets its filter on
        // the following code-128 pass.
        if (event.kind == platform::ServiceEvent::kDeviceArrival ||
            (event.kind == platform::ServiceEvent::kControl && event.code == kRescanCode)) {
            AttachFilter(api);
        } else {
            // Any other code, for example 129, is only traced and runs no pass.
            foundation::TraceValue(api.system, L"Soundwarden ignores control",
                                   platform::text::Decimal(event.code));
        }
    }
    // StopPending and then Stopped are reported in this order after the loop; the test checks the
    // exact sequence Running, StopPending, Stopped.
    control.ReportState(platform::service_state::kStopPending);
    foundation::TraceStatus(api.system, L"Soundwarden stopped");
    control.ReportState(platform::service_state::kStopped);
}

int RunSoundwarden(platform::Platform& api, platform::ServiceHost& host) {
    // The first argument equal to either switch, ignoring case, decides the mode. Arguments that
    // match neither are skipped, so the process falls through to serving.
    for (const std::wstring& argument : api.environment.Arguments()) {
        if (platform::text::EqualsNoCase(argument, kRegisterArgument)) return RegisterService(api);
        if (platform::text::EqualsNoCase(argument, kRestartArgument))
            return static_cast<int>(RestartDevices(api));
    }
    // Run drives RunService through control while the manager runs the service. It fails when the
    // process was not started by the manager, for example with error 1063 for a plain user start.
    platform::WinError error = host.Run(
        kServiceName, [&api](platform::ServiceControl& control) { RunService(api, control); });
    if (error != platform::err::kSuccess) {
        foundation::TraceFailure(api.system,
                                 L"Soundwarden: not started by the service control manager (" +
                                     platform::text::Decimal(error) + L")");
        // The traced error code is the only detail kept; the exit code is simply 1.
        return 1;
    }
    return 0;
}

}  // namespace companions::soundwarden
