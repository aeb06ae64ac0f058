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
// the journal-entry program and the correction window for the selected voucher, and the
// journal-entry viewer of the second toolbar.
class BotonesHermanos {
  public:
    BotonesHermanos(ModeloTrelvada& modelo, ServiciosTrelvada& servicios)
        : m_(modelo), servicios_(servicios) {}

    void cmdAccesoCobranzas_Click();
    void CmdCorregirAsiento_Click();
    // "Corregir co&branza": the voucher of the selected left row for the correction window; with no
    // row selected it says so and gives nothing.
    std::optional<ComprobanteFila> ComprobanteACorregir();
    // "Ver Cuenta": the journal-entry viewer over the first period, every account.
    void VerCuenta();

  private:
    std::optional<ComprobanteFila> seleccionado() const;

    ModeloTrelvada& m_;
    ServiciosTrelvada& servicios_;
};

}  // namespace trelvada::conciliacion
