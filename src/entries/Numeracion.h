#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "core/Sesion.h"
#include "platform/ClsAccesoDatos.h"

namespace trelvada::asientos {

// What the commit of a voucher number decided besides its statements: whether the number may be
// posted, and why not.
struct VeredictoNumeracion {
    bool valido = true;
    bool externo = false;           // numbered outside the suite: posted without control statements
    bool sucursalDistinta = false;  // the branch is not the talonario's: nothing to post
    QString mensaje;                // the reason shown to the user when not valid
};

// The voucher numbering module: proposes the branch, number and letter of a new voucher from the
// talonarios of its type, re-checks the proposal against the documents of its family, and commits
// an issued number (counter advance and voucher-control row). One instance lives as long as the
// program, since the talonario chosen by a proposal is the one its commit advances.
class Numeracion {
  public:
    explicit Numeracion(core::Sesion& sesion) : sesion_(sesion) {}

    // The talonario last chosen by a proposal or matched by a validation.
    int TalonarioActual = 0;

    // The proposal and its re-check by voucher family. Sucursal, Numero and Letra come back in
    // their voucher-key forms ("0000", "00000000", one letter).
    void Obtener_Nro_Comprobante(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                 bool& PermiteModificar, bool Verificar, const QString& UNegocio,
                                 bool SinNumeracionCompartida);

    // The talonario choice for a voucher type already mapped to its shared numbering.
    void Obtener_Nro_Comprobante_Contable(const QString& TC, QString& Sucursal, QString& Numero,
                                          QString& Letra, bool& PermiteModificar,
                                          const QString& FechaComprobante, const QString& UNegocio,
                                          QString& NumeroHasta);

    // True when a journal line carries the voucher key (and the account, when given); `Asiento`
    // then receives "MM - NNNNNN" (operating month, entry number).
    bool ExisteAsiento(const QString& TC, const QString& Sucursal, const QString& Numero,
                       const QString& Letra, QString& Asiento, const QString& Cuenta = {},
                       bool SinBloqueo = true);

    // The voucher type whose numbering TC shares (entry "NUM_" + type), or TC itself.
    QString ObtieneTCNumeracion(const QString& TC);

    // Checks a letter and a number against the talonarios of the type, pointing TalonarioActual at
    // the talonario whose range holds the number. An empty letter comes back "X".
    bool ValidaNumeracion(const QString& TC, const QString& Sucursal, const QString& Numero, QString& Letra,
                          QString& Mensaje, const QString& FechaComprobante = {});

    // Commits an issued number. `Numero` is the counter's new value (the voucher number plus 1); the
    // validation and the talonario it selects go by the voucher number itself.
    // With `DevolverSentencias` the counter update and the control-row insert are returned in
    // `Sentencias` for the caller's transaction; otherwise the talonario row is updated at once.
    // A number the validation refuses, or a commit left from its error dialog, produces no
    // statements and comes back not valid.
    VeredictoNumeracion ConsultaComprobante(const QString& TC, const QString& Sistema,
                                            const QString& Sucursal, const QString& Numero, QString& Letra,
                                            bool DevolverSentencias, QList<SentenciaSql>& Sentencias,
                                            bool RegistrarControl, bool SinActualizarContador);

    // The subledger code of a voucher type; four blanks when it has none.
    QString ObtieneTipoRegCont(const QString& TC);

    // The next journal-entry number of a month, fiscal period and subledger, past the numbers
    // that the cost-centre journal already holds; 0 when the lookup was abandoned.
    qint64 ObtieneProximoNroAsiento(int Mes, int Periodo, const QString& TipoReg = {});

    // The column of a letter's counter group ("A_ULTIMO_NRO", "VenceA"); raises ErrorTrelvada for
    // a letter outside A, B, C, E, R, X, M.
    static QString ColumnaLetra(const QString& letra, const QString& patron);
    // The voucher letters the talonarios carry columns for.
    static const QString& LetrasValidas();

  private:
    void juzgarNumero(VeredictoNumeracion& veredicto, const QString& tc, const QString& Sucursal,
                      qint64 contador, QString& Letra);
    void chequeoFamilia(const QString& tabla, const QString& TC, const QString& Sucursal, QString& Numero,
                        const QString& Letra);
    void proximoNumeroDiario(const QString& TC, const QString& Sucursal, QString& Numero,
                             const QString& Letra);
    void chequeoCompras(const QString& TC, const QString& Sucursal, QString& Numero, const QString& Letra);

    core::Sesion& sesion_;
};

}  // namespace trelvada::asientos
