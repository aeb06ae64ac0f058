#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "core/Sesion.h"
#include "correction/EdicionAsientos.h"
#include "correction/FiltroAsientos.h"
#include "correction/GrillaAsientos.h"
#include "platform/ClsAccesoDatos.h"

namespace trelvada::sesion {
class Dll_Display;
}

namespace trelvada::correccion {

// The progress strip `Picture1`: what it shows, redrawn by time (at most every 50 ms, and always at
// 0 % and at the end) so that a loop of many rows does not repaint per row.
class TiraProgreso : public QObject {
    Q_OBJECT
  public:
    explicit TiraProgreso(QObject* padre = nullptr) : QObject(padre) {}

    void Dibujar(double porcentaje, const QString& titulo);
    void Limpiar();

    bool visible = false;
    bool dibujada = false;  // false once cleared
    double porcentaje = 0;
    QString titulo;
    int intervaloMs = 50;

  signals:
    void cambiada();

  private:
    QElapsedTimer ultima_;
};

// The decimals FmtMoneda gives with -1 (the setting CantidadDecimales).
int DecimalesConfigurados(const core::Sesion& sesion);

// The totals label `LblSuma`.
struct EtiquetaSuma {
    QString texto = QStringLiteral("Debe:");
    bool roja = false;  // red background and white text; otherwise black on the button face
};

// The caption and colour of the totals: "Debe : d", "Haber : h" and "Dif : " with the difference,
// each formatted with the configured decimals; red when that difference is not 0. A sum or a
// difference past the money range (nothing for a sum) is no figure: the caption says that it does not
// fit, in red.
EtiquetaSuma TextoTotales(const core::Sesion& sesion, std::optional<Moneda> debe, std::optional<Moneda> haber,
                          const QLocale& locale);

// The two sums of the journal lines of a filter (no account join), each rounded to the configured
// decimals.
std::pair<Moneda, Moneda> TotalesDeBase(core::Sesion& sesion, const FiltroAsientos& filtro);

// The main account of a line, its voucher's province and document number, read through caches
// keyed by entry, voucher, account and province, each with one prepared statement.
class DatosCuentaPrincipal {
  public:
    explicit DatosCuentaPrincipal(ClsAccesoDatos& datos) : datos_(datos) {}

    // The account of the line with SECUENCIA 1 of the entry (TC, SUCURSAL, NUMERO, LETRA,
    // MES_OPERATIVO and [NUMERO ASIENTO]); nothing when the entry has none. Vouchers the store keeps
    // apart are looked up apart.
    std::optional<QString> cuentaPrincipal(const QVariantList& entrada);
    // Columns 12 and 13 for a main account and the line's voucher.
    std::pair<QString, QString> columnas(const QString& principal, const QVariant& tc,
                                         const QString& comprobante);

  private:
    SentenciaPreparada& preparada(int cual, const char* sql);
    QVariant primero(int cual, const char* sql, const QVariantList& valores, int columnas,
                     QVariantList* fila);

    ClsAccesoDatos& datos_;
    SentenciaPreparada sentencias_[6];
    QHash<QString, std::optional<QString>> entradas_;
    QHash<QString, std::pair<QString, QString>> comprobantes_;  // (province, document)
    QHash<QString, std::optional<std::pair<QString, QString>>> adicionales_;
    QHash<QString, QString> descripciones_;
    QHash<QString, QString> estados_;
};

struct ResultadoCarga {
    std::vector<FilaAsiento> filas;
    bool cancelada = false;   // the person stopped it at the notice
    bool abandonada = false;  // left from the error dialog
    // Internal mode: the vouchers and entries of the lines as loaded (read after the lines).
    SaldosCargados saldos;
    // Internal mode: the filter's totals (TotalesDeBase) read in the same state as the lines; nothing
    // when that read failed (the totals are then read after the load, which tells why).
    std::optional<std::pair<Moneda, Moneda>> totales;
    // A sum of the balances lay past the money range: said once (kSumaFueraDeRango), the balances
    // left unread, as when the person passes over their error.
    bool desborde = false;
};

// A sum the store could not make: past the money range.
bool EsDesbordeDeSuma(const ErrorInfo& error);

// CargarAsientos: reads the lines of the filter with their accounts, in voucher order, into grid
// rows (a blue header per voucher). Stand-alone loads show the cancellable notice; every load
// draws the strip. Internal loads, whose "GRABAR" writes amounts, also read the balances of the
// lines' vouchers and entries. Errors go to the error dialog "Aviso al operador" (4 repeats, 5 goes
// on; then GRABAR finds no balance as loaded and takes every one as balanced then).
ResultadoCarga CargarFilasAsientos(core::Sesion& sesion, const FiltroAsientos& filtro, bool interno,
                                   bool datosCabecera, sesion::Dll_Display& aviso, TiraProgreso& tira);

// The grid statement of a filter.
QString SentenciaCarga(const FiltroAsientos& filtro);

// The line row of the current row of a grid statement's result, numbered `linea` in its voucher.
FilaAsiento FilaDeResultado(const Recordset& rs, qint64 linea);

}  // namespace trelvada::correccion
