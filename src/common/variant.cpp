/*
 * Gives the variant its conversions, arithmetic and ordering. The conversions branch on kind() and
 * leave parsing, rounding and number formatting to the vbtext functions. The operators read their
 * operands through these conversions: +, - and * share arith, which tries whole numbers first, ==
 * and < share compare, and / works in doubles.
 */
#include "variant.h"

#include <stdexcept>

#include "vbtext.h"

// The case numbers follow the order of the alternatives in v_, so reordering them there breaks
// this mapping.
Variant::Kind Variant::kind() const {
    switch (v_.index()) {
    case 1:
        return Kind::Whole;
    case 2:
        return Kind::Real;
    case 3:
        return Kind::Boolean;
    case 4:
        return Kind::Text;
    default:
        return Kind::Empty;
    }
}

double Variant::num() const {
    switch (kind()) {
    case Kind::Whole:
        return static_cast<double>(std::get<long long>(v_));
    case Kind::Real:
        return std::get<double>(v_);
    case Kind::Boolean:
        return std::get<bool>(v_) ? -1.0 : 0.0;
    case Kind::Text:
        return Val(std::get<std::string>(v_));
    case Kind::Empty:
        break;
    }
    return 0;
}

long long Variant::whole() const {
    // Returned directly, since a detour through the double of num() would round wholes beyond
    // 2^53.
    if (kind() == Kind::Whole)
        return std::get<long long>(v_);
    return CInt(num());
}

std::string Variant::text() const {
    switch (kind()) {
    case Kind::Whole:
        return PlainText(static_cast<double>(std::get<long long>(v_)));
    case Kind::Real:
        return PlainText(std::get<double>(v_));
    case Kind::Boolean:
        return std::get<bool>(v_) ? "True" : "False";
    case Kind::Text:
        return std::get<std::string>(v_);
    case Kind::Empty:
        break;
    }
    return {};
}

namespace {

// Empty, whole and Boolean operands keep integer arithmetic.
bool wholeLike(const Variant &v) {
    auto k = v.kind();
    return k == Variant::Kind::Empty || k == Variant::Kind::Whole || k == Variant::Kind::Boolean;
}

// wop returns true on overflow; its wrapped r is then dropped and rop repeats the step in doubles.
// 7 + true gives whole 6, while "7" + 1 gives real 8.
template <class WholeOp, class RealOp>
Variant arith(const Variant &a, const Variant &b, WholeOp wop, RealOp rop) {
    if (wholeLike(a) && wholeLike(b)) {
        long long r = 0;
        if (!wop(a.whole(), b.whole(), &r))
            return Variant(r);
        // Overflow of the whole range: go on in reals.
    }
    return Variant(rop(a.num(), b.num()));
}

bool textLike(const Variant &v) {
    return v.kind() == Variant::Kind::Text || v.kind() == Variant::Kind::Empty;
}

// -1, 0, 1 as a compares with b.
int compare(const Variant &a, const Variant &b) {
    // Two empties are left to the numeric branch and compare equal as 0. Empty against "0" is
    // textual, so it sorts before it, whereas whole 0 equals "0".
    bool bothTextual = textLike(a) && textLike(b) &&
                       (a.kind() == Variant::Kind::Text || b.kind() == Variant::Kind::Text);
    if (bothTextual) {
        int c = a.text().compare(b.text());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    double x = a.num(), y = b.num();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

Variant operator+(const Variant &a, const Variant &b) {
    return arith(
        a, b,
        [](long long x, long long y, long long *r) { return __builtin_add_overflow(x, y, r); },
        [](double x, double y) { return x + y; });
}

Variant operator-(const Variant &a, const Variant &b) {
    return arith(
        a, b,
        [](long long x, long long y, long long *r) { return __builtin_sub_overflow(x, y, r); },
        [](double x, double y) { return x - y; });
}

Variant operator*(const Variant &a, const Variant &b) {
    return arith(
        a, b,
        [](long long x, long long y, long long *r) { return __builtin_mul_overflow(x, y, r); },
        [](double x, double y) { return x * y; });
}

Variant operator/(const Variant &a, const Variant &b) {
    double y = b.num();
    // An empty, a false or a text without a leading number also counts as 0 here and throws.
    if (y == 0)
        throw std::domain_error("division by zero");
    return Variant(a.num() / y);
}

Variant operator-(const Variant &a) {
    // The whole 0 keeps wholes whole: negating true gives 1. The lowest long long overflows and
    // becomes real.
    return Variant(0) - a;
}

bool operator==(const Variant &a, const Variant &b) {
    return compare(a, b) == 0;
}
bool operator<(const Variant &a, const Variant &b) {
    return compare(a, b) < 0;
}
