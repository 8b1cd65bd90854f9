#include "network_table/c_numeric_locale.h"

namespace esgotos::network_table {

ScopedCNumericLocale::ScopedCNumericLocale() {
    // The thread's locale as it is (texts, character classes), only its
    // numbers in "C".
    const locale_t current = uselocale(nullptr);
    if (const locale_t copy = duplocale(current)) {
        numeric_ = newlocale(LC_NUMERIC_MASK, "C", copy);
        if (!numeric_) freelocale(copy);
    }
    // Without memory for a copy, the plain "C" locale still writes numbers right.
    if (!numeric_) numeric_ = newlocale(LC_ALL_MASK, "C", nullptr);
    if (numeric_) previous_ = uselocale(numeric_);
}

ScopedCNumericLocale::~ScopedCNumericLocale() {
    if (!numeric_) return;
    uselocale(previous_);
    freelocale(numeric_);
}

}  // namespace esgotos::network_table
