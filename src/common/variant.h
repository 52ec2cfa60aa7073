#pragma once
// The shared state's variant: empty, whole number, real number, Boolean or text.
// Arithmetic on a text uses its leading number (Val); an empty variant counts as
// 0 in arithmetic and against numbers, and as the empty text where a text is
// expected or it is compared with a text. A variant keeps the kind its last
// writer stored. Joining texts is done on std::string, never with + here.

#include <string>
#include <string_view>
#include <utility>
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
    // The value as a whole number: a whole exactly, empty 0, true -1, others
    // their number rounded half to even (CInt).
    long long whole() const;
    // The value as a text, as a number variant turns into text: empty "",
    // numbers in the plain form without a leading blank (12, 0.5, -1.25,
    // 1E+20; see PlainText), Booleans "True"/"False", texts as they are.
    std::string text() const;
    // Truth: non-zero number, true Boolean, text reading non-zero.
    bool truthy() const { return num() != 0; }

    // Arithmetic: whole op whole stays whole (empty and Booleans count as
    // whole, true as -1); a real or a text operand makes the result real; a
    // whole result beyond the 64-bit range becomes real. '/' is always real
    // and throws std::domain_error for a zero divisor: callers test the
    // divisor first and decide what the skipped step means.
    friend Variant operator+(const Variant &a, const Variant &b);
    friend Variant operator-(const Variant &a, const Variant &b);
    friend Variant operator*(const Variant &a, const Variant &b);
    friend Variant operator/(const Variant &a, const Variant &b);
    friend Variant operator-(const Variant &a); // negation, same rules as 0 - a
    Variant &operator+=(const Variant &b) { return *this = *this + b; }
    Variant &operator-=(const Variant &b) { return *this = *this - b; }
    Variant &operator*=(const Variant &b) { return *this = *this * b; }
    Variant &operator/=(const Variant &b) { return *this = *this / b; }

    // Comparison: two texts as texts (byte order), empty against a text as the
    // empty text; otherwise numerically (empty 0, true -1, a text against a
    // number by its leading number).
    friend bool operator==(const Variant &a, const Variant &b);
    friend bool operator<(const Variant &a, const Variant &b);
    friend bool operator!=(const Variant &a, const Variant &b) { return !(a == b); }
    friend bool operator>(const Variant &a, const Variant &b) { return b < a; }
    friend bool operator<=(const Variant &a, const Variant &b) { return !(b < a); }
    friend bool operator>=(const Variant &a, const Variant &b) { return !(a < b); }

private:
    std::variant<std::monostate, long long, double, bool, std::string> v_;
};
