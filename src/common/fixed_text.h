#pragma once
// A text of exactly N characters, as the shared state keeps its text fields.
// Assignment stores the value left-aligned, padded with blanks and cut to N.
// An untouched one holds N NUL characters, which trimming does not remove, so
// it is not equal to the empty text.

#include <cstddef>
#include <string>
#include <string_view>

template <std::size_t N> class FixedText {
public:
    FixedText() : value_(N, '\0') {}
    FixedText(std::string_view v) { assign(v); } // NOLINT: assignment semantics on purpose

    FixedText &operator=(std::string_view v) {
        assign(v);
        return *this;
    }
    FixedText &operator=(const std::string &v) { return *this = std::string_view(v); }
    FixedText &operator=(const char *v) { return *this = std::string_view(v); }

    // All N characters, trailing blanks (or NULs) included.
    const std::string &str() const { return value_; }
    operator const std::string &() const { return value_; } // NOLINT
    static constexpr std::size_t size() { return N; }

    // The start state: N NUL characters.
    bool isUntouched() const { return value_ == std::string(N, '\0'); }
    void reset() { value_.assign(N, '\0'); }

    bool operator==(const FixedText &o) const { return value_ == o.value_; }
    bool operator==(std::string_view o) const { return value_ == o; }

private:
    void assign(std::string_view v) {
        value_.assign(v.substr(0, N));
        value_.resize(N, ' ');
    }
    std::string value_;
};
