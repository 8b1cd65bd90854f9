/*
 * Lets either decimal mark on the keyboard produce the separator passed in.
 */
#include "widgets/key_filter.h"

namespace esgotos {

char32_t DecimalKeyFilter(char32_t typed, char32_t decimalSeparator) {
    return (typed == U',' || typed == U'.') ? decimalSeparator : typed;
}

}  // namespace esgotos
