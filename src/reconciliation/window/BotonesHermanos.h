#pragma once

#include <QString>
#include <optional>

#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

// Launch name of a sibling program of the suite: the INI file's section "Programas", key `clave`;
// `porDefecto` when it is not set.
QString ProgramaHermano(const QString& clave, const QString& porDefecto);
QString ProgramaCobranzas();      // key "Cobranzas"
QString ProgramaAsientos();       // key "Asientos"
QString ProgramaVisorAsientos();  // key "VisorAsientos"

// The voucher of a left-list row: type, branch, number and letter sliced from its voucher text.
struct ComprobanteFila {
    QString tc;
    QString sucursal;
    QString numero;
    QString letra;
    QString fecha;
};
ComprobanteFila comprobanteDeFila(const FilaLista& fila);

// The buttons that reach the suite's other tools from a reconciliation: the collections program,
// the journal-entry program for the selected voucher, and the correction window for it.
class BotonesHermanos {
  public:
    explicit BotonesHermanos(ModeloTrelvada& modelo) : m_(modelo) {}

    void cmdAccesoCobranzas_Click();
    void CmdCorregirAsiento_Click();
    void CmdModificar_Click();
    // Kept for the suite's entry models; nothing calls it.
    void AsientoModelo() {}

  private:
    std::optional<ComprobanteFila> seleccionado() const;

    ModeloTrelvada& m_;
};

}  // namespace trelvada::conciliacion
