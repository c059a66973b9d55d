/*
 * Splits a command line into the program name and its arguments by CommandLineToArgvW's rules.
 */
#include "platform/command_line.h"

namespace platform {

std::vector<std::wstring> SplitCommandLine(const std::wstring& line) {
    std::vector<std::wstring> args;
    std::size_t i = 0;
    // The program name: up to the closing quote or the first blank, backslashes literal.
    std::wstring program;
    // A quoted program name takes everything up to the next quote with no escapes, or the rest of
    // the line if there is none.
    if (i < line.size() && line[i] == L'"') {
        ++i;
        while (i < line.size() && line[i] != L'"')
            program.push_back(line[i++]);
        if (i < line.size()) ++i;
    } else {
        while (i < line.size() && line[i] != L' ' && line[i] != L'\t')
            program.push_back(line[i++]);
    }
    // Pushed even when empty, so the result always holds at least one element.
    args.push_back(program);
    while (true) {
        while (i < line.size() && (line[i] == L' ' || line[i] == L'\t'))
            ++i;
        if (i >= line.size()) break;
        std::wstring arg;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) {
            if (line[i] == L'\\') {
                std::size_t slashes = 0;
                while (i < line.size() && line[i] == L'\\')
                    ++slashes, ++i;
                // Before a quote, half the backslashes are kept and an odd count makes the quote
                // literal. For example, three backslashes and a quote give one backslash and a
                // quote, while four give two backslashes and leave the quote to toggle quoting.
                if (i < line.size() && line[i] == L'"') {
                    arg.append(slashes / 2, L'\\');
                    if (slashes % 2) {
                        arg.push_back(L'"');
                        ++i;
                    }
                } else {
                    arg.append(slashes, L'\\');
                }
            } else if (line[i] == L'"') {
                // A doubled quote inside quotes is a literal quote.
                if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
                    arg.push_back(L'"');
                    i += 2;
                } else {
                    // An unpaired quote only toggles quoting, so "" alone yields an empty
                    // argument.
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg.push_back(line[i++]);
            }
        }
        args.push_back(arg);
    }
    return args;
}

}  // namespace platform
