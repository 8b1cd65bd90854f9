#pragma once
// Numbers in a file format are written with a decimal point whatever the
// system's locale. A library that formats them with the C library's printf
// (libxlsxwriter writes "73,02" under pt_BR.UTF-8) runs inside this scope:
// the calling thread alone takes the "C" numeric locale, and gets its own
// locale back at the end; other threads (the window's) keep theirs.
#include <locale.h>

namespace esgotos::network_table {

class ScopedCNumericLocale {
public:
    ScopedCNumericLocale();
    ~ScopedCNumericLocale();
    ScopedCNumericLocale(const ScopedCNumericLocale&) = delete;
    ScopedCNumericLocale& operator=(const ScopedCNumericLocale&) = delete;

private:
    locale_t numeric_ = nullptr;
    locale_t previous_ = nullptr;
};

}  // namespace esgotos::network_table
