// The software extended type against the x87 itself: every operation the
// simulation uses must give the hardware's bits, NaNs included. Built on
// x86-64 only, where long double is the x87.
#include "../simulation/soft_expression.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace {

static_assert(std::numeric_limits<long double>::digits == 64);

struct Bits {
    std::uint16_t se;
    std::uint64_t m;
    bool operator==(const Bits&) const = default;
};

void PrintTo(const Bits& b, std::ostream* os)
{
    *os << std::hex << b.se << ':' << b.m << std::dec;
}

Bits bits(long double v)
{
    Bits b{};
    std::memcpy(&b.m, &v, sizeof b.m);
    std::memcpy(&b.se, reinterpret_cast<const char*>(&v) + sizeof b.m, sizeof b.se);
    return b;
}

Bits bits(soft_extended v)
{
    return {v.sign_exponent(), v.significand()};
}

long double hard(Bits b)
{
    long double v = 0;
    std::memcpy(&v, &b.m, sizeof b.m);
    std::memcpy(reinterpret_cast<char*>(&v) + sizeof b.m, &b.se, sizeof b.se);
    return v;
}

soft_extended soft(Bits b)
{
    return soft_extended::from_bits(b.se, b.m);
}

enum class Op { add, sub, mul, div, to_float, to_double };

const char* name(Op op)
{
    static const char* const names[] = {"+", "-", "*", "/", "to float", "to double"};
    return names[static_cast<int>(op)];
}

// What an operation gives, as bits: an extended result, or the stored float
// or double in the low word.
template <class T>
Bits apply(Op op, T a, T b)
{
    switch (op) {
    case Op::add: return bits(a + b);
    case Op::sub: return bits(a - b);
    case Op::mul: return bits(a * b);
    case Op::div: return bits(a / b);
    case Op::to_float: return {0, std::bit_cast<std::uint32_t>(static_cast<float>(a))};
    case Op::to_double: return {0, std::bit_cast<std::uint64_t>(static_cast<double>(a))};
    }
    return {};
}

// The hardware's answer, from operands the compiler cannot fold: its own
// folding does not follow the x87 in every NaN case.
Bits on_x87(Op op, Bits a, Bits b)
{
    volatile long double va = hard(a), vb = hard(b);
    return apply<long double>(op, va, vb);
}

Bits in_software(Op op, Bits a, Bits b)
{
    return apply(op, soft(a), soft(b));
}

constexpr std::uint64_t top = std::uint64_t{1} << 63;

// Values named by sign-and-exponent and significand, so that the operands
// are exactly the ones meant.
constexpr Bits one{0x3fff, top};
constexpr Bits two{0x4000, top};
constexpr Bits half{0x3ffe, top};
constexpr Bits three_quarters{0x3ffe, top | top >> 1};
constexpr Bits one_and_a_half{0x3fff, top | top >> 1};
constexpr Bits minus_one{0xbfff, top};
constexpr Bits zero{0, 0};
constexpr Bits minus_zero{0x8000, 0};
constexpr Bits largest{0x7ffe, ~std::uint64_t{0}};
constexpr Bits smallest_normal{0x0001, top};
constexpr Bits smallest_denormal{0, 1};
constexpr Bits inf{0x7fff, top};
constexpr Bits minus_inf{0xffff, top};
constexpr Bits qnan{0x7fff, top | top >> 1 | 5};
constexpr Bits minus_qnan{0xffff, top | top >> 1 | 5};
constexpr Bits larger_qnan{0x7fff, top | top >> 1 | 9};
constexpr Bits snan{0x7fff, top | 7};
// 2^e for e between -63 and 63, and 1 + 2^e.
constexpr Bits pow2(int e)
{
    return {static_cast<std::uint16_t>(0x3fff + e), top};
}
constexpr Bits one_plus(int e)
{
    return {0x3fff, top | top >> -e};
}
constexpr Bits largest_double{0x43fe, ~std::uint64_t{0} << 11};
constexpr Bits largest_float{0x407e, ~std::uint64_t{0} << 40};
constexpr Bits smallest_double_denormal{0x3fff - 1074, top};
constexpr Bits smallest_float_denormal{0x3fff - 149, top};

struct Case {
    const char* what;
    Op op;
    Bits a, b;
};

// clang-format off
const Case cases[] = {
    // Ties at 64 bits go to even; just past a tie, away.
    {"1 + 2^-64 is a tie, kept even", Op::add, one, pow2(-64)},
    {"(1 + 2^-63) + 2^-64 is a tie, rounded up to even", Op::add, one_plus(-63), pow2(-64)},
    {"1 + (2^-64 + 2^-126) is past the tie", Op::add, one, {0x3fff - 64, top | 1}},
    {"1 - 2^-65 is a tie below a power of two", Op::sub, one, pow2(-65)},
    {"(1 + 2^-63)^2 drops a tie-free tail", Op::mul, one_plus(-63), one_plus(-63)},
    {"(1 + 2^-32)^2 is exact", Op::mul, one_plus(-32), one_plus(-32)},
    {"(1 + 2^-63) / (1 + 2^-63) is exactly 1", Op::div, one_plus(-63), one_plus(-63)},
    {"1 / 3 rounds down", Op::div, one, {0x4000, top | top >> 1}},
    {"2 / 3 rounds up", Op::div, two, {0x4000, top | top >> 1}},
    {"largest / (1 + 2^-63)", Op::div, largest, one_plus(-63)},
    // Ties at 53 and 24 bits when stored, and the double rounding the
    // x87's 64-bit sum brings: its tie then goes to even at 53 bits.
    {"1 + 2^-53 to double is a tie, kept even", Op::to_double, one_plus(-53), zero},
    {"1 + 2^-52 + 2^-53 to double rounds up", Op::to_double, {0x3fff, top | top >> 52 | top >> 53}, zero},
    {"1 + 2^-53 + 2^-64 to double is past the tie", Op::to_double, {0x3fff, top | top >> 53 | 1}, zero},
    {"1 + 2^-24 to float is a tie, kept even", Op::to_float, one_plus(-24), zero},
    {"1 + 2^-23 + 2^-24 to float rounds up", Op::to_float, {0x3fff, top | top >> 23 | top >> 24}, zero},
    {"1 + 2^-24 + 2^-63 to float is past the tie", Op::to_float, {0x3fff, top | top >> 24 | 1}, zero},
    {"1 + (2^-53 + 2^-65) sums to a 53-bit tie", Op::add, one, {0x3fff - 53, top | top >> 12}},
    {"1 + (2^-24 + 2^-66) sums to a 24-bit tie", Op::add, one, {0x3fff - 24, top | top >> 42}},
    // Cancellation, with and without bits lost below the larger operand.
    {"(1 + 2^-63) - 1", Op::sub, one_plus(-63), one},
    {"1 - (1 - 2^-64) borrows through", Op::sub, one, {0x3ffe, ~std::uint64_t{0}}},
    {"2^64 - (1 + 2^-63) loses a sticky tail", Op::sub, pow2(63), one_plus(-63)},
    {"x - x is +0", Op::sub, one_plus(-40), one_plus(-40)},
    {"-x + x is +0", Op::add, minus_one, one},
    {"-0 + -0 is -0", Op::add, minus_zero, minus_zero},
    {"-0 - 0 is -0", Op::sub, minus_zero, zero},
    {"0 - 0 is +0", Op::sub, zero, zero},
    {"-0 * 3/4", Op::mul, minus_zero, three_quarters},
    // Denormal intermediates: rounded at the denormal's own last place.
    {"smallest normal / 2 is denormal", Op::mul, smallest_normal, half},
    {"smallest denormal * 1/2 is a tie to 0", Op::mul, smallest_denormal, half},
    {"smallest denormal * 3/4 rounds up", Op::mul, smallest_denormal, three_quarters},
    {"smallest denormal * 3/2 is a tie to 2", Op::mul, smallest_denormal, one_and_a_half},
    {"denormal + denormal becomes normal", Op::add, {0, top - 1}, {0, 1}},
    {"smallest normal - smallest denormal", Op::sub, smallest_normal, smallest_denormal},
    {"denormal / 3", Op::div, {0, 0x0123456789abcdefu}, {0x4000, top | top >> 1}},
    {"1 / denormal", Op::div, one, {0, 0x0123456789abcdefu}},
    {"smallest double denormal to double", Op::to_double, smallest_double_denormal, zero},
    {"half the smallest double denormal is a tie to 0", Op::to_double, {0x3fff - 1075, top}, zero},
    {"3/2 of the smallest double denormal is a tie to 2", Op::to_double, {0x3fff - 1074, top | top >> 1}, zero},
    {"3/2 of the smallest float denormal is a tie to 2", Op::to_float, {0x3fff - 149, top | top >> 1}, zero},
    {"just under the smallest normal float rounds up to it", Op::to_float, {0x3fff - 127, ~std::uint64_t{0}}, zero},
    {"a tiny extended is 0 as a float", Op::to_float, smallest_normal, zero},
    {"smallest float denormal to float", Op::to_float, smallest_float_denormal, zero},
    {"smallest float denormal, negated, to float", Op::to_float, {0x8000 | (0x3fff - 149), top}, zero},
    // Overflow to infinity.
    {"largest * 2", Op::mul, largest, two},
    {"largest + largest", Op::add, largest, largest},
    {"-largest - largest", Op::sub, {0xfffe, ~std::uint64_t{0}}, largest},
    {"largest / 1/2", Op::div, largest, half},
    {"just past the largest double is infinite", Op::to_double, {0x43fe, ~std::uint64_t{0} << 10}, zero},
    {"largest double to double", Op::to_double, largest_double, zero},
    {"just past the largest float is infinite", Op::to_float, {0x407e, ~std::uint64_t{0} << 39}, zero},
    {"largest float to float", Op::to_float, largest_float, zero},
    {"largest to float", Op::to_float, largest, zero},
    // What a coincident pair of bodies makes: 0 / 0, m / 0, infinities.
    {"0 / 0", Op::div, zero, zero},
    {"1 / 0", Op::div, one, zero},
    {"-1 / 0", Op::div, minus_one, zero},
    {"1 / -0", Op::div, one, minus_zero},
    {"inf * 0", Op::mul, inf, zero},
    {"inf / inf", Op::div, inf, minus_inf},
    {"inf - inf", Op::sub, inf, inf},
    {"inf + -inf", Op::add, inf, minus_inf},
    {"inf + inf", Op::add, inf, inf},
    {"1 - inf", Op::sub, one, inf},
    {"inf * -1", Op::mul, inf, minus_one},
    {"1 / inf", Op::div, one, inf},
    {"inf / 0", Op::div, inf, zero},
    {"inf to float", Op::to_float, minus_inf, zero},
    // NaNs: the operand quieted, of two the larger significand, of a tie
    // in significands the positive one.
    {"NaN + 1", Op::add, qnan, one},
    {"1 - NaN keeps the NaN's sign", Op::sub, one, minus_qnan},
    {"SNaN * 1 is quieted", Op::mul, snan, one},
    {"1 / SNaN is quieted", Op::div, one, snan},
    {"SNaN + NaN", Op::add, snan, qnan},
    {"NaN + larger NaN", Op::add, qnan, larger_qnan},
    {"larger NaN - NaN", Op::sub, larger_qnan, qnan},
    {"-NaN + NaN of the same significand", Op::add, minus_qnan, qnan},
    {"NaN * -NaN of the same significand", Op::mul, qnan, minus_qnan},
    {"-NaN - -NaN", Op::sub, minus_qnan, minus_qnan},
    {"NaN * 0", Op::mul, qnan, zero},
    {"inf - NaN", Op::sub, inf, qnan},
    {"NaN to float keeps the payload's top bits", Op::to_float, {0xffff, top | top >> 1 | top >> 20 | 1}, zero},
    {"NaN to double keeps the payload's top bits", Op::to_double, {0x7fff, top | top >> 1 | top >> 40 | 1}, zero},
    {"SNaN to double is quieted", Op::to_double, {0x7fff, top | top >> 40}, zero},
};
// clang-format on

TEST(SoftExtended, EdgeCasesGiveTheX87sBits)
{
    for (const Case& c : cases)
        EXPECT_EQ(in_software(c.op, c.a, c.b), on_x87(c.op, c.a, c.b))
            << c.what << " (" << name(c.op) << ")";
}

// A float or double as the x87's memory operand (fadds, fsubrs, fmuls,
// fdivrl...) beside an extended value on its stack, which is how GCC's
// optimised builds take a stored value into the program's expressions: a
// signalling NaN reaches the operation unquieted. left: the stored value is
// the left operand.
// The instruction with its size suffix: s for a float, l for a double.
#define FROM_MEMORY(insn)                                \
    if constexpr (sizeof(F) == 4)                        \
        asm(insn "s %1" : "+t"(x) : "m"(f));             \
    else                                                 \
        asm(insn "l %1" : "+t"(x) : "m"(f))

template <class F>
Bits from_memory(Op op, bool left, Bits a, F f)
{
    long double x = hard(a);
    switch (op) {
    case Op::add: FROM_MEMORY("fadd"); break;
    case Op::sub:
        if (left) {
            FROM_MEMORY("fsubr");
        } else {
            FROM_MEMORY("fsub");
        }
        break;
    case Op::mul: FROM_MEMORY("fmul"); break;
    case Op::div:
        if (left) {
            FROM_MEMORY("fdivr");
        } else {
            FROM_MEMORY("fdiv");
        }
        break;
    default: break;
    }
    return bits(x);
}

template <class F>
Bits stored_in_software(Op op, bool left, Bits a, F f)
{
    const soft_extended x = soft(a);
    switch (op) {
    case Op::add: return bits(left ? soft_extended(f + x) : soft_extended(x + f));
    case Op::sub: return bits(left ? soft_extended(f - x) : soft_extended(x - f));
    case Op::mul: return bits(left ? soft_extended(f * x) : soft_extended(x * f));
    case Op::div: return bits(left ? soft_extended(f / x) : soft_extended(x / f));
    default: return {};
    }
}

// Every NaN, sign and payload against every other beside it, stored value
// on either side: of two NaNs the larger significand as they reach the
// operation, so a signalling stored value gives way to a quiet NaN even
// where its quieted payload would be the larger, as in the motion step's
// p + v * 0.999.
TEST(SoftExtended, StoredOperandsTakeTheX87sNaNs)
{
    const std::uint32_t floats[] = {0x7f812345, 0xffaf5209, 0x7fe10668, 0xffc00003, 0x7fffffff,
                                    0xff800001, 0x3fc00000, 0x7f800000, 0x80000000};
    const std::uint64_t doubles[] = {0x7ff0000000000001, 0xfff7ffffffffffff, 0x7ff8000000000005,
                                     0xfffc000000000000, 0x3ff8000000000000, 0xfff0000000000000};
    const Bits extendeds[] = {qnan, minus_qnan, larger_qnan, snan, {0xffff, top | 0x7fffffffffffffff},
                              {0x7fff, top | top >> 1 | top >> 3}, one, inf, minus_zero};
    int rows = 0;
    for (Op op : {Op::add, Op::sub, Op::mul, Op::div})
        for (bool left : {true, false})
            for (const Bits& a : extendeds) {
                for (std::uint32_t b : floats) {
                    const float f = std::bit_cast<float>(b);
                    EXPECT_EQ(stored_in_software(op, left, a, f), from_memory(op, left, a, f))
                        << "float " << std::hex << b << (left ? " before " : " after ") << name(op) << " "
                        << testing::PrintToString(a);
                    ++rows;
                }
                for (std::uint64_t b : doubles) {
                    const double d = std::bit_cast<double>(b);
                    EXPECT_EQ(stored_in_software(op, left, a, d), from_memory(op, left, a, d))
                        << "double " << std::hex << b << (left ? " before " : " after ") << name(op) << " "
                        << testing::PrintToString(a);
                    ++rows;
                }
            }
    EXPECT_EQ(rows, 4 * 2 * 9 * 15);
}

// A float or double made extended, by the x87 or in software.
template <class T, class F>
Bits widened(F f)
{
    volatile F v = f;
    return bits(static_cast<T>(v));
}

// Floats and doubles convert exactly, NaNs quieted with their payload kept.
TEST(SoftExtended, FloatsAndDoublesConvertExactly)
{
    const std::uint32_t floats[] = {0x00000000, 0x80000000, 0x00000001, 0x807fffff, 0x00400000,
                                    0x3f800000, 0x7f7fffff, 0x7f800000, 0xff800000, 0x7fc00000,
                                    0xffc00001, 0x7f800001, 0xff9abcde, 0x3dcccccd};
    const std::uint64_t doubles[] = {0x0000000000000000, 0x8000000000000000, 0x0000000000000001,
                                     0x800fffffffffffff, 0x0008000000000000, 0x3ff0000000000000,
                                     0x7fefffffffffffff, 0x7ff0000000000000, 0xfff0000000000000,
                                     0x7ff8000000000000, 0x7ff0000000000001, 0xfff4567890abcdef,
                                     0x3fb999999999999a};
    for (std::uint32_t b : floats) {
        const float f = std::bit_cast<float>(b);
        EXPECT_EQ(widened<soft_extended>(f), widened<long double>(f)) << std::hex << b;
    }
    for (std::uint64_t b : doubles) {
        const double d = std::bit_cast<double>(b);
        EXPECT_EQ(widened<soft_extended>(d), widened<long double>(d)) << std::hex << b;
    }
    std::mt19937_64 rng{7};
    int wrong = 0;
    constexpr int n = 1 << 20;
    for (int i = 0; i < n; ++i) {
        const std::uint64_t b = rng();
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(b));
        const double d = std::bit_cast<double>(b);
        wrong += widened<soft_extended>(f) != widened<long double>(f);
        wrong += widened<soft_extended>(d) != widened<long double>(d);
    }
    EXPECT_EQ(wrong, 0) << "of " << n << " random floats and as many doubles";
}

// Operands of every kind, with exponents near one another so that the
// operations interact, and significands often made of long runs of ones
// and zeros, which put results on and next to the ties at 24, 53 and 64
// bits.
class Operands {
public:
    Bits next()
    {
        const unsigned kind = draw() % 64;
        const bool neg = draw() & 1;
        const std::uint16_t sign = neg ? 0x8000 : 0;
        if (kind == 0)
            return {sign, 0};
        if (kind == 1)
            return {static_cast<std::uint16_t>(sign | 0x7fff), top};
        if (kind == 2)
            return {static_cast<std::uint16_t>(sign | 0x7fff), top | (significand() >> 1)};
        if (kind < 6)
            return {sign, significand() >> (1 + draw() % 63)};
        int e;
        if (kind < 10)
            e = static_cast<int>(draw() % 0x7ffe) + 1;
        else if (kind < 14)
            e = draw() & 1 ? static_cast<int>(draw() % 200) + 1 : 0x7ffe - static_cast<int>(draw() % 200);
        else
            e = 0x3fff + static_cast<int>(draw() % 160) - 80;
        return {static_cast<std::uint16_t>(sign | e), top | significand()};
    }

private:
    std::uint64_t draw() { return rng(); }

    // Random bits, or runs of ones and zeros at random places.
    std::uint64_t significand()
    {
        std::uint64_t m = draw();
        if (draw() & 1) {
            const unsigned a = draw() % 64, b = draw() % 64;
            m = (~std::uint64_t{0} >> a) ^ (draw() & 1 ? 0 : ~std::uint64_t{0} >> b);
            if (draw() & 1)
                m ^= std::uint64_t{1} << (draw() % 64);
        }
        return m;
    }

    std::mt19937_64 rng{20261222};
};

TEST(SoftExtended, RandomOperandsGiveTheX87sBits)
{
    constexpr int per_op = 1 << 21;
    Operands gen;
    for (Op op : {Op::add, Op::sub, Op::mul, Op::div, Op::to_float, Op::to_double}) {
        int wrong = 0;
        for (int i = 0; i < per_op; ++i) {
            const Bits a = gen.next(), b = gen.next();
            const Bits want = on_x87(op, a, b), got = in_software(op, a, b);
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << name(op) << " on " << testing::PrintToString(a) << ", "
                              << testing::PrintToString(b) << ": " << testing::PrintToString(got)
                              << " where the x87 gives " << testing::PrintToString(want);
        }
        EXPECT_EQ(wrong, 0) << "of " << per_op << " " << name(op);
    }
}

// Whether the shortcut takes the double arithmetic's result for e stored
// as a T.
template <class T, class E>
bool shortcut_taken(const E& e)
{
    T out;
    return soft_shortcut(e, out);
}

// Floats of random sign and significand, of sizes from 2^lo to 2^hi.
class Scaled {
public:
    Scaled(unsigned seed, int lo, int hi) : rng(seed), scale(lo, hi) {}
    float operator()() { return std::ldexp(unit(rng), scale(rng)); }

private:
    std::mt19937 rng;
    std::uniform_real_distribution<float> unit{-1.0f, 1.0f};
    std::uniform_int_distribution<int> scale;
};

// The sums of squares that dist hands to the square root. The x87 rounds
// each to 64 bits and then to double, which for a share of them is not the
// double nearest the exact sum: the software type must round twice too.
TEST(SoftExtended, SumsOfSquaresRoundTwiceAsOnTheX87)
{
    // Positions from a thousandth of a pixel to millions of pixels, so
    // that the two squares are often of very different sizes.
    Scaled position{12345, -10, 24};
    constexpr int n = 1 << 21;
    int wrong = 0, twice = 0, declined = 0;
    for (int i = 0; i < n; ++i) {
        volatile float x1 = position(), y1 = position(), x2 = position(), y2 = position();
        const auto dx = static_cast<double>(static_cast<long double>(x1) - x2);
        const auto dy = static_cast<double>(static_cast<long double>(y1) - y2);
        volatile long double sx = dx * dx, sy = dy * dy;
        const auto x87 = static_cast<double>(sx + sy);
        const auto sw = static_cast<double>(soft_extended(dx * dx) + soft_extended(dy * dy));
        wrong += std::bit_cast<std::uint64_t>(sw) != std::bit_cast<std::uint64_t>(x87);
        if (x87 != dx * dx + dy * dy) {
            ++twice;
            declined += !shortcut_taken<double>(soft_extended(dx * dx) + soft_extended(dy * dy));
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << n;
    EXPECT_GT(twice, 100) << "sums whose double rounding shows, of " << n;
    EXPECT_EQ(declined, twice) << "the double sum is not the x87's, so the shortcut must decline";
    std::printf("%d of %d sums of squares round differently once than twice\n", twice, n);
}

// The shortcut through double arithmetic, aimed at the midpoints where
// rounding to float or double changes: next to one it must decline, and the
// value is then the x87's all the same; clear of them it takes the double.
TEST(SoftShortcut, DeclinesNextToAMidpointAndTakesTheDoubleClearOfOne)
{
    // xm + c * pull, stored as a float: 1 + 2^-24 is a midpoint of floats.
    const struct {
        double c;
        bool taken;
    } sums[] = {
        {0x1p-24, false},             // on it: the product's bound leaves both sides open
        {0x1p-24 + 0x1p-62, false},   // the double sum loses what decides it
        {0x1p-24 - 0x1p-62, false},
        {0x1p-24 + 0x1p-66, false},   // the x87 loses it too
        {0x1p-24 + 0x1p-40, true},
        {0x1p-24 - 0x1p-40, true},
    };
    for (const auto& k : sums) {
        volatile float xm = 1.0f, pull = 1.0f;
        volatile double c = k.c;
        const auto e = xm + soft_extended(c) * pull;
        const auto x87 = static_cast<float>(xm + static_cast<long double>(c) * pull);
        EXPECT_EQ(shortcut_taken<float>(e), k.taken) << k.c;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(e)), std::bit_cast<std::uint32_t>(x87)) << k.c;
    }
    // xm + m with m an extended value that is no double: 1 - (1 - 2^-40 -
    // 2^-64) is 2^-40 + 2^-64, a midpoint of floats, which m cut to a double
    // would miss.
    {
        volatile float xm = 1.0f;
        const Bits m{0xbffe, 0xfffffffffeffffffu};
        const auto e = xm + soft(m);
        const auto x87 = static_cast<float>(xm + hard(m));
        EXPECT_FALSE(shortcut_taken<float>(e));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(e)), std::bit_cast<std::uint32_t>(x87));
    }
    // a - b of two floats handed on as a double. Exponents at most 28
    // apart prove the difference exact; farther apart, 1 - (2^-54 +
    // 2^-77) rounds on the x87 to 1 - 2^-54, a midpoint of doubles, and
    // then to even, away from the double nearest it.
    const struct {
        float a, b;
        bool taken;
    } differences[] = {
        {1.0f + 0x1p-23f, 0x1p-28f + 0x1p-51f, true},
        {1.0f, 0x1p-40f, true},
        {1.0f, 0x1p-54f + 0x1p-77f, false},
    };
    for (const auto& k : differences) {
        volatile float a = k.a, b = k.b;
        const auto e = soft_extended(a) - b;
        const auto x87 = static_cast<double>(static_cast<long double>(a) - b);
        EXPECT_EQ(shortcut_taken<double>(e), k.taken) << k.b;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(e)), std::bit_cast<std::uint64_t>(x87)) << k.b;
    }
    // a + b handed on as a double: 1 + 2^-53 is a midpoint of doubles.
    const struct {
        double b;
        bool taken;
    } squares[] = {
        {0x1p-53, true},             // on it, and exact on the x87: both go to even
        {0x1p-53 + 0x1p-60, true},   // exact on the x87, so the double sum is its
        {0x1p-53 + 0x1p-65, false},  // the x87 rounds to the midpoint, then to even
        {0x1p-53 - 0x1p-66, false},
        {0x1p-56 + 0x1p-70, true},
    };
    for (const auto& k : squares) {
        volatile double a = 1.0, b = k.b;
        const auto e = soft_extended(a) + soft_extended(b);
        const auto x87 = static_cast<double>(static_cast<long double>(a) + b);
        EXPECT_EQ(shortcut_taken<double>(e), k.taken) << k.b;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(e)), std::bit_cast<std::uint64_t>(x87)) << k.b;
    }
}

// The pull and the velocity sum as the velocity update forms them, and the
// damped velocity and new position of the motion step, on random bodies,
// stored as floats: the software type's, shortcut or not, must be the x87's.
TEST(SoftShortcut, PullsVelocitySumsAndStepsAreTheX87s)
{
    Scaled any{99, -30, 30};
    constexpr int n = 1 << 20;
    int wrong = 0, taken = 0;
    for (int i = 0; i < n; ++i) {
        volatile float mass = std::fabs(any()), d = std::fabs(any()), xm = any(), pull = any();
        volatile double c = std::cos(static_cast<double>(any()));
        const auto p = mass / (soft_extended(d) * d) * 0.001;
        const auto s = xm + soft_extended(c) * pull;
        const auto hp = static_cast<float>(mass / (static_cast<long double>(d) * d) * 0.001);
        const auto hs = static_cast<float>(xm + static_cast<long double>(c) * pull);
        wrong += std::bit_cast<std::uint32_t>(static_cast<float>(p)) != std::bit_cast<std::uint32_t>(hp);
        wrong += std::bit_cast<std::uint32_t>(static_cast<float>(s)) != std::bit_cast<std::uint32_t>(hs);
        const soft_extended m = soft_extended(pull) * 0.999;
        const long double hm = static_cast<long double>(pull) * 0.999;
        wrong += std::bit_cast<std::uint32_t>(static_cast<float>(m)) != std::bit_cast<std::uint32_t>(static_cast<float>(hm));
        wrong += std::bit_cast<std::uint32_t>(static_cast<float>(xm + m)) !=
                 std::bit_cast<std::uint32_t>(static_cast<float>(xm + hm));
        taken += shortcut_taken<float>(p) + shortcut_taken<float>(s);
    }
    EXPECT_EQ(wrong, 0) << "of " << 4 * n;
    EXPECT_GT(taken, n) << "the shortcut decides most of them";
}

// Products of products through the bottom of the doubles, stored as
// floats: the double arithmetic rounds the first product at a denormal's
// last place where the x87 keeps 64 bits, and the second factor scales that
// error up beside the result. A product that may lie near the bottom keeps
// no bound relative to its size for a further product, which must then
// decline.
TEST(SoftShortcut, ProductsThroughTheBottomOfTheDoublesAreTheX87s)
{
    std::mt19937_64 rng{3};
    std::uniform_real_distribution<double> unit{-1.0, 1.0};
    std::uniform_int_distribution<int> tiny{-1060, -1000}, small{-40, -1}, huge{980, 1020};
    constexpr int n = 1 << 16;
    int wrong = 0, below_normal = 0;
    for (int i = 0; i < n; ++i) {
        volatile double a = std::ldexp(unit(rng), tiny(rng)), c = std::ldexp(unit(rng), huge(rng));
        volatile float b = static_cast<float>(std::ldexp(unit(rng), small(rng)));
        const auto sw = static_cast<float>(soft_extended(a) * b * c);
        const auto x87 = static_cast<float>(static_cast<long double>(a) * b * c);
        wrong += std::bit_cast<std::uint32_t>(sw) != std::bit_cast<std::uint32_t>(x87);
        below_normal += std::fabs(a * b) < std::numeric_limits<double>::min();
    }
    EXPECT_EQ(wrong, 0) << "of " << n;
    EXPECT_GT(below_normal, n / 4) << "first products below the normal doubles, of " << n;
}

} // namespace
