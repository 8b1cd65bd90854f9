/*
 * Wraps single x87 instructions as functions, with operands on the register stack: constraint t is
 * ST(0), u is ST(1).
 */
#include "numeric/x87.h"

namespace esgotos::x87 {

void ResetControlWord() {
    unsigned short cw = 0x037F;
    // fclex clears exception flags left by earlier work before the new control word loads.
    asm volatile("fclex\n\tfldcw %0" : : "m"(cw));
}

unsigned short ControlWord() {
    unsigned short cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

long double Ln(long double x) {
    long double ln2;
    asm("fldln2" : "=t"(ln2));
    // fyl2x pops its second operand, so st(1) is listed as clobbered.
    long double r;
    // ST(1) * log2(ST(0)), popping ST(1): ln 2 * log2 x in one rounding.
    asm("fyl2x" : "=t"(r) : "0"(x), "u"(ln2) : "st(1)");
    return r;
}

long double RoundToInteger(long double x) {
    long double r;
    // Rounds as the control word says, so ties go to even only in the mode ResetControlWord sets.
    asm("frndint" : "=t"(r) : "0"(x));
    return r;
}

long double TwoToXMinusOne(long double f) {
    long double r;
    asm("f2xm1" : "=t"(r) : "0"(f));
    return r;
}

long double Scale(long double x, long double n) {
    long double r;
    // fscale leaves n on the stack, so no clobber is needed. It cuts n to an integer; Exp passes
    // one already rounded.
    asm("fscale" : "=t"(r) : "0"(x), "u"(n));
    return r;
}

long double Sin(long double x) {
    long double r;
    asm("fsin" : "=t"(r) : "0"(x));
    return r;
}

long double Cos(long double x) {
    long double r;
    asm("fcos" : "=t"(r) : "0"(x));
    return r;
}

long double Sqrt(long double x) {
    long double r;
    asm("fsqrt" : "=t"(r) : "0"(x));
    return r;
}

}  // namespace esgotos::x87
