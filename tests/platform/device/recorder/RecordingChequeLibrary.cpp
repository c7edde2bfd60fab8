// A stand-in for the cheque-printing device's library: it keeps what it was
// called with, for the test to read through recorded_calls(). Built without one
// operation when WITHOUT_CLOSE is defined.

#include <cstdint>
#include <string>

namespace {
std::string calls;
void keep(const std::string& call) { calls += call + "\n"; }
}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* recorded_calls() { return calls.c_str(); }

__attribute__((visibility("default"))) std::int32_t Bematech_DP_IniciaPorta(const char* port) {
    keep(std::string("open ") + port);
    return std::string(port).empty() ? 0 : 1;
}
__attribute__((visibility("default"))) std::int32_t Bematech_DP_TravaDocumento(std::int32_t lock) {
    keep("lock " + std::to_string(lock));
    return 1;
}
__attribute__((visibility("default"))) std::int32_t Bematech_DP_ImprimeTexto(const char* text, std::int32_t mode) {
    keep(std::string("text ") + text + " " + std::to_string(mode));
    return 1;
}
#ifndef WITHOUT_CLOSE
__attribute__((visibility("default"))) std::int32_t Bematech_DP_FechaPorta() {
    keep("close");
    return 1;
}
#endif
__attribute__((visibility("default"))) std::int32_t Bematech_DP_ImprimeCheque(const char* bank, const char* value,
                                                                             const char* payee, const char* city,
                                                                             const char* date, const char* message) {
    keep(std::string("cheque ") + bank + "|" + value + "|" + payee + "|" + city + "|" + date + "|" + message);
    return std::string(bank) == "999" ? -3 : 1;
}
}
