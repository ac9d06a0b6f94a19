#pragma once
// Many rows travel to the server as one array parameter per column: one
// statement per table and list, unnested on the server into rows, instead
// of a round trip per row. This builds the text form of such an array.

#include <QString>

#include <string>
#include <string_view>

namespace desk {

// The shortest text that reads back as the same double; Error for a value
// that is not finite.
std::string numberText(double value);

class ArrayLiteral {
public:
    void addNull();
    // UTF-8 text, quoted; a NUL byte cannot travel in a parameter and is
    // refused with Error.
    void addText(std::string_view utf8);
    // Shortest text that reads back as the same double; a value that is not
    // finite is refused with Error.
    void addNumber(double value);
    void addInteger(long long value);
    int size() const { return count_; }
    // "{...}"; the literal starts over.
    std::string take();

private:
    void separate();
    std::string text_ = "{";
    int count_ = 0;
};

} // namespace desk
