/*
 * Cuts one script line into a command name and its arguments, touching nothing outside the result
 * it returns. Parse drops the line ending and indentation, and Tokenize fills args or error on
 * that same result.
 */
#include "app/ScriptLine.h"

ScriptLine ScriptLine::Parse(std::string_view line) {
    ScriptLine result;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') return result;
    result.text = std::string(line.substr(first));
    if (!result.Tokenize(result.text)) {
        result.kind = Kind::Error;
        return result;
    }
    result.kind = Kind::Command;
    // The text starts with a non-blank character, so a successful Tokenize leaves at least one
    // token and front() is valid.
    result.name = std::move(result.args.front());
    result.args.erase(result.args.begin());
    return result;
}

bool ScriptLine::Tokenize(std::string_view rest) {
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
        if (i >= rest.size()) break;
        std::string tok;
        // A quote is special only at the start of a token: ab"c d" gives the two tokens ab"c and
        // d".
        if (rest[i] == '"') {
            ++i;
            bool closed = false;
            while (i < rest.size()) {
                const char c = rest[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < rest.size()) {
                    const char e = rest[i++];
                    // Only n is translated; \t gives a plain t.
                    tok.push_back(e == 'n' ? '\n' : e);
                } else {
                    tok.push_back(c);
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t') tok.push_back(rest[i++]);
        }
        args.push_back(std::move(tok));
    }
    return true;
}
