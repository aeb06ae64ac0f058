#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/Sesion.h"
#include "platform/Moneda.h"

namespace trelvada::ccostos {

class ModeloFrmConfirmaCCosto;

// Shows the distribution dialog modally over its model and returns once the dialog is hidden
// (accepted or cancelled). The program shows the window of forms/; tests answer in its place.
class VentanaConfirmaCCosto {
  public:
    virtual ~VentanaConfirmaCCosto() = default;
    virtual void MostrarModal(ModeloFrmConfirmaCCosto& modelo) = 0;
};

// One journal line whose account needs a distribution, or one stored distribution row.
struct LineaCCosto {
    QString Cuenta;
    QString CCosto;               // 4 characters, cut or padded; set only by LeeCCosto
    trelvada::Moneda Porcentaje;  // set only by LeeCCosto, 0 otherwise
    trelvada::Moneda Importe;     // the line's amount, or the stored row's
    QString Periodo;
    QString NumeroAsiento;  // or "@@@@9999"
    QString DebeHaber;
    QString TipoReg;
    QString Moneda;
    QString Fecha;
    QString TC;
    QString Sucursal;
    QString Numero;
    QString Letra;
    QString Secuencia;  // or "@@@@8888"; empty for rows listed by LeeCCosto
};

// Ties the lines of a journal entry to their cost-centre distribution: lists the lines whose
// account needs one, has the dialog load (and, when needed, confirm) each line's distribution, and
// returns the MV_ASIENTOSCCOSTO statements for the caller to run. It writes nothing itself; the
// statements its callers hand it are only read, never run.
class ClsCCosto {
  public:
    ClsCCosto(core::Sesion& sesion, VentanaConfirmaCCosto& ventana) : sesion_(sesion), ventana_(ventana) {}

    // Lists the journal lines of the INSERT statements whose account needs a distribution.
    bool HayCuentasCC(const QStringList& ListaDeSentencias);
    // Lists one line given as nine "|"-terminated fields (account, amount, debit or credit,
    // currency, date, voucher type, branch, number, letter); the line loses what was read.
    bool HayCuentasCC2(QString& LineaVariables, const QString& CCostoActual);
    // The distribution statements of the listed lines, or "CANCELADO" when the person cancelled.
    QString SCriptCCosto(bool NumerarSecuencia, const QString& CCostoActual);
    // Statements written straight from the list, numbered by position.
    QString SCriptCCosto2();
    // Fills "@@@@9999" with the entry number and "@@@@8888" with the sequence counter.
    QString ActualizaHayCuentasCC2(QString& sTmp, const QString& Asiento);
    // The script that copies a stored distribution under a new entry number and period.
    QString LeeCCosto(const QString& Periodo, const QString& Mes, const QString& Asiento,
                      const QString& Cuenta, const QString& Secuencia, const QString& TipoReg,
                      const QString& TC, const QString& Suc, const QString& Nro, const QString& Letra,
                      const QString& NewNroAsiento, const QString& NewPeriodo, bool BuscaSinSecuencia);

    // The list: position 0 is a spare record, lines stand at 1 to n.
    const std::vector<LineaCCosto>& Lineas() const { return lineas_; }
    int CantidadLineas() const { return static_cast<int>(lineas_.size()) - 1; }

  private:
    void vaciar();
    bool necesitaDistribucion(const QString& cuenta);

    core::Sesion& sesion_;
    VentanaConfirmaCCosto& ventana_;
    std::vector<LineaCCosto> lineas_{LineaCCosto{}};
};

}  // namespace trelvada::ccostos
