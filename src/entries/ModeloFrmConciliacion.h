#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/Sesion.h"
#include "entries/Numeracion.h"
#include "platform/ClsAccesoDatos.h"
#include "platform/ClsControles.h"
#include "platform/Moneda.h"

namespace trelvada::asientos {

// What the balancing-entry window reads of the main window when it loads.
struct ContextoPrincipal {
    QString fechaConciliacion;  // the main window's "Fecha" box (dd/mm/yyyy)
    Moneda diferencia;          // the difference label lblDifImp (left minus right)
};

// What the window's caller runs inside the entry's transaction once the entry's lines are written
// (the balancing entry stores the posted line in the reconciliation and matches it). The number's
// owner is the transaction's own guard, set by the command that opened the window.
class TrasGrabarAsiento {
  public:
    virtual ~TrasGrabarAsiento() = default;
    // Runs inside the transaction; false when it failed (it has told the person why): the entry is
    // then rolled back.
    virtual bool asientoGrabado(const QString& tc, const QString& sucursal, const QString& numero,
                                const QString& letra) = 0;
    // The transaction rolled back after asientoGrabado ran: what it changed on screen goes.
    virtual void asientoAnulado() = 0;
    // Nothing follows the entry.
    static TrasGrabarAsiento& ninguno();
};

// The state and the routines of the balancing-entry window "Conciliacion de Cuentas - Carga
// manual": its boxes, labels, business-unit list and commands, the voucher-number proposal and the
// save that posts a two-line journal entry in one transaction. The window (forms/FrmConciliacion)
// only shows this model and forwards the person's keys and clicks to it.
class ModeloFrmConciliacion : public QObject {
    Q_OBJECT
  public:
    // Indexes of the boxes of TxtFields.
    enum Caja {
        kTC = 0,
        kSucursal,
        kNumero,
        kLetra,
        kCuentaContra,
        kFecha,
        kImporte,
        kCuenta,
        kObservaciones
    };

    ModeloFrmConciliacion(core::Sesion& sesion, Numeracion& numeracion, ContextoPrincipal principal,
                          QObject* padre = nullptr);
    // `tras` runs in the transaction of every save attempt.
    ModeloFrmConciliacion(core::Sesion& sesion, Numeracion& numeracion, ContextoPrincipal principal,
                          TrasGrabarAsiento& tras, QObject* padre = nullptr);

    // Set by the caller before Cargar.
    QString TC_DEFAULT;
    QString CUENTA_DEFAULT;
    // An amount text the window does not read.
    QString Importe;
    // True only after a committed save.
    bool Aceptar = false;

    ClsControles TxtFields;
    QString lblTC = QStringLiteral("...");
    QString lblCuentaContra = QStringLiteral("...");
    QString lblcuenta = QStringLiteral("...");

    // The business-unit list: "code description" items and the chosen one (-1 none).
    QStringList cboUNegocio;
    int unidadElegida = -1;
    bool unidadHabilitada = false;

    // The toolbar button "Consultar": enabled while the focused box has a lookup.
    bool consultarHabilitado = false;
    // The box that should hold the focus, and the one that last received it (F5 target).
    int foco = kTC;
    int ultimaCaja = -1;
    // False once a committed save or "SALIR" hid the window.
    bool visible = true;

    // The Load event: presets the boxes and proposes the voucher number.
    void Cargar();
    void Inicializa(bool MantenerPrimerosCampos);

    // Checks one box by its DataField; a failure shows its message, raises the error flag and keeps
    // the focus in the box.
    void CampoValida(int indice);
    bool HuboError() const { return error_; }

    // "GRABAR" (F2), "CONSULTAR" (F5), "SALIR" (Esc); any other key does nothing.
    void EjecutarAccion(const QString& accion);

    // Enter in a box: check it and move on.
    void TeclaAceptar(int indice);
    // A box received the focus.
    void RecibeFoco(int indice);
    // The person (or the list filling itself) chose a business unit.
    void ElegirUnidad(int indice);
    // The first 4 characters of the chosen unit's item, trimmed.
    QString UnidadElegida() const;

    // The box text before a typed character in the date box: "/" after the day and the month.
    static QString AntesDeTeclaFecha(const QString& texto);

  signals:
    // Labels, list, flags or focus changed; box texts notify through TxtFields.
    void cambiado();
    // The window must hide (a committed save or "SALIR").
    void ocultar();

  private:
    bool DatosValidos();
    void ProponerNumero();
    void CargarUnidadesNegocio(const QString& unidad);
    void ConsultarCampo();
    void Grabar();
    void GrabarAsiento();
    bool ArmarLinea(QList<SentenciaSql>& sentencias, const QString& cuenta, int secuencia,
                    const QString& debeHaber);
    bool fallaLote(const QList<SentenciaSql>& lote, QString& motivo);
    void recordarRenumerado();
    void fallar(int indice, const QString& mensaje);
    void avisar(const QString& mensaje, int estilo, const QString& titulo);
    void pedirFoco(int indice);

    core::Sesion& sesion_;
    Numeracion& numeracion_;
    ContextoPrincipal principal_;
    TrasGrabarAsiento& tras_;

    bool error_ = false;
    bool duplicado_ = false;
    bool renumerar_ = false;  // the number in the boxes was taken: propose again in the next attempt
    bool chequeoTotal_ = false;
    QString numeroRenumerado_;

    // Values of one save attempt.
    struct Valores {
        QDate fecha;
        Moneda importe;
        int periodo = 0;
        QString tipoReg;
        qint64 nroAsiento = 0;
        QString unidad;
    } valores_;
};

}  // namespace trelvada::asientos
