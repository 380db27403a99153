#include "platform/FlatLooks.h"

#include <cmath>
#include <limits>

#include "platform/FloatBits.h"
#include "platform/ScratchVector.h"

namespace hexfront {

namespace {

// Flags as all-ones or all-zero words, as wide as a float, so that several agents' flags and
// values go through the same lanes.
using Mask = std::uint32_t;
inline Mask When(bool test) { return 0u - static_cast<Mask>(test); }

// One of two values by a mask, both worked out already: a choice of bits, not a branch.
inline float Pick(Mask mask, float yes, float no) {
    return FloatOf((BitsOf(yes) & mask) | (BitsOf(no) & ~mask));
}

// Quat::LookRotationFlat's division, a zero numerator over a positive s coming back as it is.
inline float Over(float a, float s) { return Pick(When(a == 0.0f) & When(s > 0.0f), a, a / s); }

// The facings of n agents, by part, into x, y, z, w (each turned into the holder h, already
// inverted, when kUnderHolder), and into odd; none of the arrays overlap.
struct Lanes {
    float* __restrict x;
    float* __restrict y;
    float* __restrict z;
    float* __restrict w;
    Mask* __restrict odd;
};
template <bool kUnderHolder>
void LookAlong(const float* __restrict x, const float* __restrict z, std::size_t n, const Quat h, const Lanes out) {
    float* __restrict ox = out.x;
    float* __restrict oy = out.y;
    float* __restrict oz = out.z;
    float* __restrict ow = out.w;
    Mask* __restrict odd = out.odd;
    constexpr float kMax = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < n; ++k) {
        // The steps of Quat::LookRotationFlat in its order, each done for every agent; where it
        // would return early, the agent is marked odd and what is worked out here is not used.
        const float length = std::sqrt(x[k] * x[k] + z[k] * z[k]);
        const float fx = Over(x[k], length), fz = Over(z[k], length);
        const float ry = 0.0f * fx - 0.0f * fz;
        const float rz = 0.0f - fx;
        const float rLength = std::sqrt(fz * fz + rz * rz);
        const float m00 = Over(fz, rLength), m10 = ry, m20 = Over(rz, rLength);
        const float m01 = 0.0f * m20 - fz * m10;
        const float m11 = fz * m00 - fx * m20;
        const float m21 = fx * m10 - 0.0f * m00;
        const float m02 = fx, m12 = 0.0f, m22 = fz;
        const float trace = m00 + m11 + m22;
        // Which of the four formulas: the trace if it is positive, else the largest diagonal.
        const Mask first = When(trace > 0.0f);
        const Mask second = ~first & When(m00 > m11) & When(m00 > m22);
        const Mask third = ~first & ~second & When(m11 > m22);
        const float root = Pick(first, trace + 1.0f,
                                Pick(second, 1.0f + m00 - m11 - m22,
                                     Pick(third, 1.0f + m11 - m00 - m22, 1.0f + m22 - m00 - m11)));
        const float s = std::sqrt(root) * 2.0f;
        const float quarter = 0.25f * s;
        const float over = Over(Pick(first | third, m02 - m20, m02 + m20), s);
        const float lookX = Pick(first, m21 - m12, Pick(second, quarter, Pick(third, m01 + m10, over)));
        const float lookY = Pick(first, over, Pick(second, m01 + m10, Pick(third, quarter, m12 + m21)));
        const float lookZ = Pick(first, m10 - m01, Pick(second, over, Pick(third, m12 + m21, quarter)));
        const float lookW = Pick(first, quarter, Pick(second, m21 - m12, Pick(third, over, m10 - m01)));
        if constexpr (kUnderHolder) {
            // Quat's product h * facing, term by term in its order.
            ox[k] = h.w * lookX + h.x * lookW + h.y * lookZ - h.z * lookY;
            oy[k] = h.w * lookY - h.x * lookZ + h.y * lookW + h.z * lookX;
            oz[k] = h.w * lookZ + h.x * lookY - h.y * lookX + h.z * lookW;
            ow[k] = h.w * lookW - h.x * lookX - h.y * lookY - h.z * lookZ;
        } else {
            ox[k] = lookX;
            oy[k] = lookY;
            oz[k] = lookZ;
            ow[k] = lookW;
        }
        const Mask finite = When(std::fabs(x[k]) <= kMax) & When(std::fabs(z[k]) <= kMax) & When(length <= kMax);
        const Mask early = ~When(length > 0.0f) | (When(fx == 0.0f) & When(fz == 0.0f)) | When(rLength < 1e-6f);
        odd[k] = ~finite | early | (~first & ~When(s > 0.0f));
    }
}

}  // namespace

void FlatLooks::Compute(const float* x, const float* z, std::size_t n) { Fill(x, z, n, nullptr); }

void FlatLooks::ComputeUnderHolder(const float* x, const float* z, std::size_t n, const Quat& holder) {
    Fill(x, z, n, &holder);
}

void FlatLooks::Fill(const float* x, const float* z, std::size_t n, const Quat* holder) {
    for (auto* v : {&x_, &y_, &z_, &w_}) {
        ReserveAhead(*v, n);
        v->resize(n);
    }
    ReserveAhead(odd_, n);
    odd_.resize(n);
    underHolder_ = holder != nullptr;
    const Lanes out{x_.data(), y_.data(), z_.data(), w_.data(), odd_.data()};
    if (holder)
        LookAlong<true>(x, z, n, holder->Inverse(), out);
    else
        LookAlong<false>(x, z, n, Quat{}, out);
}

void FlatLooks::Reserve(std::size_t n) {
    for (auto* v : {&x_, &y_, &z_, &w_}) v->reserve(n);
    odd_.reserve(n);
}

void FlatLooks::ShrinkToFit() {
    for (auto* v : {&x_, &y_, &z_, &w_}) v->clear();
    odd_.clear();
    ShrinkAll(x_, y_, z_, w_, odd_);
}

}  // namespace hexfront
