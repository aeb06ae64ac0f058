#include "reconciliation/window/ComandosVentana.h"

#include <utility>

namespace trelvada::conciliacion {

namespace {

template <size_t N>
std::optional<Comando> buscar(const std::pair<const char*, Comando> (&tabla)[N], const QString& texto) {
    for (const auto& [palabra, comando] : tabla)
        if (texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0) return comando;
    return std::nullopt;
}

}  // namespace

std::optional<Comando> ComandoBarra1(const QString& palabra) {
    static const std::pair<const char*, Comando> kBarra1[] = {
        {"NUEVO", Comando::Nuevo},         {"BORRAR", Comando::Borrar},   {"GRABAR", Comando::Grabar},
        {"CONSULTAR", Comando::Consultar}, {"REPORTE", Comando::Reporte}, {"CERRAR", Comando::Cerrar},
        {"CANCELAR", Comando::Cancelar}};
    return buscar(kBarra1, palabra);
}

std::optional<Comando> ComandoBarra2(const QString& caption) {
    static const std::pair<const char*, Comando> kBarra2[] = {{"Finalizar", Comando::Finalizar},
                                                              {"Importar", Comando::Importar},
                                                              {"Comparar", Comando::Comparar},
                                                              {"Carga Manual", Comando::CargaManual},
                                                              {"Eliminar Mov", Comando::EliminarMov},
                                                              {"Actualizar", Comando::Actualizar},
                                                              {"Buscar", Comando::Buscar},
                                                              {"Ver Cuenta", Comando::VerCuenta}};
    return buscar(kBarra2, caption);
}

}  // namespace trelvada::conciliacion
