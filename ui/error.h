// The one error type of the programs: what the window framework would raise (a bad integer
// text, a picture that cannot be loaded, a file that cannot be opened, a media failure).
// It travels up to the application's exception display, which shows its message.
#pragma once

#include <stdexcept>
#include <string>

namespace ui {

enum class ErrorKind {
    Conversion,  // strict integer conversion of a text
    Picture,     // unknown picture format or undecodable picture data
    FileOpen,    // a file that cannot be opened
    Media,       // the media player's device failed
    Other,       // anything else, wrapped with an empty message
};

class Error : public std::runtime_error {
  public:
    Error(ErrorKind kind, std::wstring message);

    ErrorKind Kind() const { return kind_; }
    const std::wstring& Message() const { return message_; }

  private:
    ErrorKind kind_;
    std::wstring message_;
};

}  // namespace ui
