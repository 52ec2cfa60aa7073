#pragma once
// The shared state's variant: empty, whole number, real number, Boolean or text.
// Arithmetic on a text that holds a number uses that number (leading-number
// parse); an empty variant counts as 0 in arithmetic and comparisons and as the
// empty text where a text is expected. A variant keeps the kind its last writer
// stored.

#include <string>
#include <string_view>
#include <variant>

class Variant {
public:
    enum class Kind { Empty, Whole, Real, Boolean, Text };

    Variant() = default;
    Variant(int v) : v_(static_cast<long long>(v)) {}
    Variant(long long v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(bool v) : v_(v) {}
    Variant(const char *v) : v_(std::string(v)) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(std::string_view v) : v_(std::string(v)) {}

    Kind kind() const;
    bool isEmpty() const { return kind() == Kind::Empty; }
    void clear() { v_ = std::monostate{}; }

    // The value as a number: empty 0, Boolean true -1 / false 0, text its
    // leading number (0 when it does not begin with one).
    double num() const;
    // The value as a text: empty "", numbers in the number-text form with the
    // leading blank of a non-negative number (as Str), Booleans "True"/"False".
    std::string text() const;
    // Truth: non-zero number, true Boolean, text reading non-zero.
    bool truthy() const { return num() != 0; }

    // Arithmetic: whole op whole stays whole (except /), anything real is real.
    friend Variant operator+(const Variant &a, const Variant &b);
    friend Variant operator-(const Variant &a, const Variant &b);
    friend Variant operator*(const Variant &a, const Variant &b);
    friend Variant operator/(const Variant &a, const Variant &b); // real; b == 0 -> empty? see .cpp
    Variant &operator+=(const Variant &b) { return *this = *this + b; }
    Variant &operator-=(const Variant &b) { return *this = *this - b; }

    // Comparison: numbers (and empty as 0) numerically; two texts as texts;
    // a text against a number compares the text's leading number.
    friend bool operator==(const Variant &a, const Variant &b);
    friend bool operator<(const Variant &a, const Variant &b);
    friend bool operator!=(const Variant &a, const Variant &b) { return !(a == b); }
    friend bool operator>(const Variant &a, const Variant &b) { return b < a; }
    friend bool operator<=(const Variant &a, const Variant &b) { return !(b < a); }
    friend bool operator>=(const Variant &a, const Variant &b) { return !(a < b); }

private:
    std::variant<std::monostate, long long, double, bool, std::string> v_;
};
