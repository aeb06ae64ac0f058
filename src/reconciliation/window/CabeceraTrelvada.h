#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/RespuestasError.h"
#include "reconciliation/store/NumeroConciliacion.h"
#include "reconciliation/window/EntradaConciliacion.h"
#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

// Header boxes by DataField.
namespace campo {
inline const QString IdConciliacion = QStringLiteral("IdConciliacion");
inline const QString Fecha = QStringLiteral("Fecha");
inline const QString Cuenta = QStringLiteral("CUENTA");
inline const QString Obs = QStringLiteral("OBS");
inline const QString FechaD = QStringLiteral("FechaD");
inline const QString FechaH = QStringLiteral("FechaH");
inline const QString FechaD2 = QStringLiteral("FechaD2");
inline const QString FechaH2 = QStringLiteral("FechaH2");
}  // namespace campo

// A stored date as a box shows it ("dd/mm/yyyy"); the empty text for Null or empty.
QString fechaCaja(const QVariant& valor);
// Runs the steps under the error answers until one sets `fin`; false when the answer left.
bool ejecutarHastaFin(const std::vector<std::function<void()>>& pasos, const bool& fin,
                      const PreguntaError& preguntar);

// The header's validation as the loads see it.
class ValidacionCabecera {
  public:
    virtual ~ValidacionCabecera() = default;
    // Validates every box in index order, stopping at the first refusal, then the order of the
    // periods (PeriodosEnOrden); true when none refused.
    virtual bool DatosValidos() = 0;
};

// The header boxes of the reconciliation window: the one-box validation, the lookups and the box
// events. Validating the number is the gate of the lifecycle: it tests the number lock and opens a
// stored reconciliation; validating the account runs the account's follow-ups.
class CabeceraTrelvada : public ValidacionCabecera {
  public:
    CabeceraTrelvada(ModeloTrelvada& modelo, ServiciosTrelvada& servicios);

    // Validates box `indice`; the outcome is the model's HuboError and the box's text.
    void CampoValida(int indice);
    bool DatosValidos() override;
    // The lookup of the active box, chosen by its Tag; then Enter on the box.
    void cmdConsultar();
    // With nothing open, the number box's number settled as its own Enter settles it (through the
    // door: a stored one opens, a new one is checked free); false, the number box focused, when it
    // was refused. The account's Enter asks it, and so does a first load before its gates judge the
    // reconciliation it works on.
    bool EntrarPorLaCaja();

    // Box events as the form forwards them.
    void TxtFields_GotFocus(int indice);
    void TxtFields_KeyDown(int indice, int& codigoTecla, int modificadores);
    void TxtFields_MouseDown(int indice, int boton);

    // The description of a non-title account; "..." when there is none.
    QString DescripcionCuenta(const QString& codigo);
    // The place (counted from 1) of the first left row whose text (clave <= 0) or column `clave`
    // begins with `valor` (both trimmed, case ignored); 0 when none does.
    qint64 Busqueda(int clave, const QString& valor);

  private:
    void rechazar(const QString& mensaje);
    // The validations of the boxes that run several steps; a step left from its error dialog
    // leaves the validation.
    void validarNumero(int indice, const QString& texto, const PreguntaError& preguntar);
    void validarCuenta(int indice, const QString& texto, const PreguntaError& preguntar);
    void validarFechaAsiento(int indice, const QString& texto);
    // A save's or first load's validation of the open reconciliation's number.
    void validarNumeroAbierto(const PreguntaError& preguntar);
    // An account other than the open reconciliation's, once its account is fixed: the box shows the
    // open one's again; typed with Enter it is refused. True when the validation goes on (with the
    // open one's account).
    bool cuentaDeLaAbierta(int indice, QString& texto, bool fija);
    // A refusal while a reconciliation is open leaves its number in the box.
    void volverAlAbierto();
    void rechazarOtroNumero(const QString& mensaje);
    void periodosDeCabecera();
    QString otroModo() const;

    ModeloTrelvada& m_;
    ServiciosTrelvada& servicios_;
    EntradaConciliacion entrada_;
};

}  // namespace trelvada::conciliacion
