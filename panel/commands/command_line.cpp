/*
 * Turns the panel's split arguments into a CommandLine and stops at the first problem with one
 * message for the user. Words without a leading dash are skipped, and -start and -demo only set
 * flags. -profile, -preset and -effect each consume the next argument as their value and check it
 * with the helpers of panel_request. Any option given twice fails, whatever the letter case of
 * either spelling.
 */
#include "panel/commands/command_line.h"

namespace panel::commands {
namespace {

// A value shown in a message: quoted and cut, so that a long or strange argument stays
// readable.
std::wstring Quoted(const std::wstring& value) {
    // A value longer than 60 characters shows its first 60 followed by ..., and each control
    // character below 0x20 becomes ?.
    constexpr std::size_t kShown = 60;
    std::wstring shown;
    for (wchar_t c : value.substr(0, kShown))
        shown += c < 0x20 ? L'?' : c;
    if (value.size() > kShown) shown += L"...";
    return L"\"" + shown + L"\"";
}

// Only a single digit in the preset range is accepted: 3 gives 3, while 03, 5 or an empty text
// give none.
std::optional<int> PresetNumber(const std::wstring& text) {
    if (text.size() != 1 || text[0] < L'0' + kFirstPreset || text[0] > L'0' + kLastPreset)
        return std::nullopt;
    return text[0] - L'0';
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::wstring>& arguments) {
    ParsedCommandLine parsed;
    CommandLine& line = parsed.line;
    // Records the message and returns the line parsed so far; ok() is then false, so callers
    // discard that line.
    auto fail = [&parsed](std::wstring message) {
        parsed.error = std::move(message);
        return parsed;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Words that are no option are passed over, as the panel always has: the installer
        // starts it with its own path as the parameter.
        if (arguments[i].empty() || arguments[i][0] != L'-') continue;
        // Only the option is lowered, so -PROFILE matches while messages quote the argument as it
        // was given.
        const std::wstring option = LowerCase(arguments[i]);
        if (option == L"-start" || option == L"-demo") {
            bool& flag = option == L"-start" ? line.start : line.demo;
            if (flag) return fail(option + L" is given twice.");
            flag = true;
            continue;
        }
        if (option != L"-profile" && option != L"-preset" && option != L"-effect") {
            return fail(L"Unknown argument " + Quoted(arguments[i]) +
                        L". Use -profile \"file.ini\", -preset 1-4, -effect NAME, -start or "
                        L"-demo.");
        }
        if (i + 1 >= arguments.size()) return fail(option + L" needs a value.");
        // The next argument is always taken as the value, even one with a dash: -preset -start
        // fails because -start is no preset.
        const std::wstring& value = arguments[++i];
        if (option == L"-profile") {
            if (line.request.profile) return fail(L"-profile is given twice.");
            if (!IsAcceptableProfilePath(value))
                return fail(L"-profile needs the path of a profile file, not " + Quoted(value) +
                            L".");
            line.request.profile = value;
        } else if (option == L"-preset") {
            if (line.request.preset) return fail(L"-preset is given twice.");
            line.request.preset = PresetNumber(value);
            if (!line.request.preset)
                return fail(L"-preset takes 1, 2, 3 or 4, not " + Quoted(value) + L".");
        } else {
            if (line.request.effect) return fail(L"-effect is given twice.");
            line.request.effect = EffectNumber(value);
            if (!line.request.effect)
                return fail(L"-effect takes " + EffectNames() + L", not " + Quoted(value) + L".");
        }
    }
    return parsed;
}

}  // namespace panel::commands
