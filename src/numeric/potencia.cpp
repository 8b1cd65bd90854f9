/*
 * Raises x to y in extended precision, taking ln x first, so even 0 to the power 0 fails.
 */
#include "numeric/potencia.h"

namespace esgotos {

Float48 Potencia(Float48 x, Float48 y) {
    const Extended lnX = Ln(x.Value());
    return Float48::Store(Exp(Mul(y.Value(), lnX)));
}

}  // namespace esgotos
