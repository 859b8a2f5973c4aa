#include "system/toolbelt/tools/FpControl.h"

#include <cfenv>
#include <cstdint>

namespace {

constexpr UINT EmInvalid = 0x10;
constexpr UINT EmZeroDivide = 0x08;
constexpr UINT EmOverflow = 0x04;
constexpr UINT EmUnderflow = 0x02;
constexpr UINT EmInexact = 0x01;
constexpr UINT EmDenormal = 0x80000;
constexpr UINT RoundingMask = 0x300;
constexpr UINT PrecisionMask = 0x30000;
constexpr UINT Precision53 = 0x10000;
constexpr UINT Precision24 = 0x20000;
constexpr UINT InfinityAffine = 0x40000;

#if defined(__x86_64__) || defined(__i386__)

// The x87 control word and the SSE control register keep the same exception-mask order
// (invalid, denormal, zero divide, overflow, underflow, precision) from their lowest mask bit.
struct MaskBit {
    UINT abstract;
    unsigned bit;
};
constexpr MaskBit MaskBits[] = {{EmInvalid, 0}, {EmDenormal, 1}, {EmZeroDivide, 2},
                                {EmOverflow, 3}, {EmUnderflow, 4}, {EmInexact, 5}};
constexpr unsigned MxcsrMaskShift = 7;
constexpr unsigned MxcsrRoundingShift = 13;
constexpr unsigned X87RoundingShift = 10;
constexpr unsigned X87PrecisionShift = 8;
constexpr std::uint16_t X87Infinity = 0x1000;

std::uint16_t ReadX87()
{
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void WriteX87(std::uint16_t word)
{
    asm volatile("fldcw %0" : : "m"(word));
}

std::uint32_t ReadMxcsr()
{
    std::uint32_t word = 0;
    asm volatile("stmxcsr %0" : "=m"(word));
    return word;
}

void WriteMxcsr(std::uint32_t word)
{
    asm volatile("ldmxcsr %0" : : "m"(word));
}

// Hardware rounding field: 0 nearest, 1 down, 2 up, 3 toward zero, as the abstract field.
UINT AbstractRounding(unsigned field)
{
    return (field & 3U) << 8;
}

#endif

#if defined(__x86_64__) || defined(__i386__)

UINT ReadControlWord()
{
    // The SSE unit does the arithmetic of this program; the x87 unit adds precision and infinity.
    const std::uint32_t mxcsr = ReadMxcsr();
    const std::uint16_t x87 = ReadX87();
    UINT word = 0;
    for (const MaskBit& mask : MaskBits) {
        if ((mxcsr >> (MxcsrMaskShift + mask.bit)) & 1U) {
            word |= mask.abstract;
        }
    }
    word |= AbstractRounding(mxcsr >> MxcsrRoundingShift);
    switch ((x87 >> X87PrecisionShift) & 3U) {
    case 0:
        word |= Precision24;
        break;
    case 2:
        word |= Precision53;
        break;
    default:
        break;
    }
    if ((x87 & X87Infinity) != 0) {
        word |= InfinityAffine;
    }
    return word;
}

// Sets the bits of word selected by mask, keeps the others.
void WriteControlWord(UINT word, UINT mask)
{
    const UINT target = (ReadControlWord() & ~mask) | (word & mask);
    std::uint32_t mxcsr = ReadMxcsr();
    std::uint16_t x87 = ReadX87();
    for (const MaskBit& bit : MaskBits) {
        const std::uint32_t sse = 1U << (MxcsrMaskShift + bit.bit);
        const std::uint16_t fpu = static_cast<std::uint16_t>(1U << bit.bit);
        if ((target & bit.abstract) != 0) {
            mxcsr |= sse;
            x87 |= fpu;
        } else {
            mxcsr &= ~sse;
            x87 &= static_cast<std::uint16_t>(~fpu);
        }
    }
    const unsigned rounding = (target & RoundingMask) >> 8;
    mxcsr = (mxcsr & ~(3U << MxcsrRoundingShift)) | (rounding << MxcsrRoundingShift);
    x87 = static_cast<std::uint16_t>((x87 & ~(3U << X87RoundingShift)) | (rounding << X87RoundingShift));
    unsigned precision = 3; // 64-bit
    if ((target & PrecisionMask) == Precision53) {
        precision = 2;
    } else if ((target & PrecisionMask) == Precision24) {
        precision = 0;
    }
    x87 = static_cast<std::uint16_t>((x87 & ~(3U << X87PrecisionShift)) | (precision << X87PrecisionShift));
    x87 = static_cast<std::uint16_t>((target & InfinityAffine) != 0 ? (x87 | X87Infinity) : (x87 & ~X87Infinity));
    WriteMxcsr(mxcsr);
    WriteX87(x87);
}

#else

// Elsewhere only the rounding mode is reachable through the C library; exceptions stay masked.
UINT ReadControlWord()
{
    UINT word = EmInvalid | EmZeroDivide | EmOverflow | EmUnderflow | EmInexact | EmDenormal;
    switch (std::fegetround()) {
    case FE_DOWNWARD:
        word |= 0x100;
        break;
    case FE_UPWARD:
        word |= 0x200;
        break;
    case FE_TOWARDZERO:
        word |= 0x300;
        break;
    default:
        break;
    }
    return word;
}

// Sets the bits of word selected by mask, keeps the others.
void WriteControlWord(UINT word, UINT mask)
{
    if ((mask & RoundingMask) == 0) {
        return;
    }
    static constexpr int Modes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
    std::fesetround(Modes[(word & RoundingMask) >> 8]);
}

#endif

} // namespace

UINT GetFpControl()
{
    return ReadControlWord();
}

UINT GetStdFpControl()
{
    return StdFpControl;
}

BOOL IsStdFpControl()
{
    return (GetFpControl() & StdFpControl) == StdFpControl;
}

UINT SetFpControl(UINT word)
{
    return SetFpControlMasked(word, FpControlSetMask);
}

UINT SetFpControlMasked(UINT word, UINT mask)
{
    const UINT before = ReadControlWord();
    WriteControlWord(word, mask & FpControlSetMask);
    return before;
}

UINT ResetFpControl()
{
    return SetFpControl(StdFpControl);
}
