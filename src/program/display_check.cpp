/*
 * Decides from environment variables, read through the lookup passed in, whether windows can open,
 * and supplies the text to print when they cannot.
 */
#include "program/display_check.h"

namespace esgotos {
namespace {

bool IsSet(const EnvironmentLookup& getenv, const char* name) {
    const char* value = getenv(name);
    // A variable set to an empty string counts as unset, so an empty DISPLAY alone still yields
    // the message.
    return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayAvailable(const EnvironmentLookup& getenv) {
    return IsSet(getenv, "DISPLAY") || IsSet(getenv, "WAYLAND_DISPLAY") || IsSet(getenv, "QT_QPA_PLATFORM");
}

std::optional<std::string> MissingDisplayMessage(const EnvironmentLookup& getenv) {
    if (DisplayAvailable(getenv)) return std::nullopt;
    return "esgotos: não há tela gráfica (DISPLAY e WAYLAND_DISPLAY estão vazias).\n"
           "Inicie o programa numa sessão gráfica (ou com ssh -X), ou use\n"
           "esgotos-calc para os mesmos cálculos na linha de comando\n"
           "(esgotos-calc --help).\n";
}

}  // namespace esgotos
