// The velocity update takes the cosine and the sine of one angle; GCC turns
// that pair of calls into one sincos call. The C library's results must
// still be those of its own cos and sin, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Called through pointers the compiler cannot see through, so that these
// stay separate calls of sin and cos.
double (*volatile lib_sin)(double) = std::sin;
double (*volatile lib_cos)(double) = std::cos;

std::uint64_t bits(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

float from_bits(std::uint32_t b)
{
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

void expect_same(float ang)
{
    double s, c;
    sincos(static_cast<double>(ang), &s, &c);
    EXPECT_EQ(bits(s), bits(lib_sin(ang))) << "sin of " << ang;
    EXPECT_EQ(bits(c), bits(lib_cos(ang))) << "cos of " << ang;
}

TEST(Library, SincosGivesTheBitsOfSinAndCosForStoredAngles)
{
    // Every stored angle is a float from atan2: -pi to pi.
    const float pi = 3.14159265f;
    const float edges[] = {0.0f, -0.0f, pi, -pi, 0.785398163f, 1.57079633f, 2.35619449f,
                           1e-30f, 1.4e-45f, 0.1f, 3.14159250f};
    for (float e : edges) {
        expect_same(e);
        expect_same(-e);
    }
    std::uint32_t top;
    std::memcpy(&top, &pi, sizeof top);
    // A spread over every exponent and mantissa pattern of the range.
    for (std::uint32_t b = 0; b <= top; b += 4099) {
        expect_same(from_bits(b));
        expect_same(-from_bits(b));
        if (HasFailure())
            return;
    }
}

} // namespace
