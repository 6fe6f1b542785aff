#pragma once
// One line of a driver script, read without running anything: nothing (blank, or a `#`
// comment), a command name with its arguments, or what is wrong with it. Arguments are
// separated by spaces or tabs; "..." quotes one (escapes \" \\ \n).
#include <string>
#include <string_view>
#include <vector>

class ScriptLine {
  public:
    enum class Kind { Nothing, Command, Error };

    // A trailing carriage return belongs to the line break and is ignored.
    static ScriptLine Parse(std::string_view line);

    Kind kind = Kind::Nothing;
    std::string text;               // the line without its indentation (for messages)
    std::string name;               // the command
    std::vector<std::string> args;  // its arguments
    std::string error;              // Kind::Error: what is wrong

  private:
    bool Tokenize(std::string_view rest);
};
