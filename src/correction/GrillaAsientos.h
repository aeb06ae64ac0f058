#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Moneda.h"

namespace trelvada::correccion {

// Columns of the journal-line grid.
namespace col {
constexpr int kLinea = 0;
constexpr int kCuenta = 1;
constexpr int kDescripcion = 2;
constexpr int kDebe = 3;
constexpr int kHaber = 4;
constexpr int kClave = 5;
constexpr int kLibro = 6;
constexpr int kNetoGrav = 7;
constexpr int kNoGrav = 8;
constexpr int kImpIva = 9;
constexpr int kImpIvaRec = 10;
constexpr int kTotal = 11;
constexpr int kCuentaPrincipal = 12;  // also the payment means of an account typed into the row
constexpr int kProvincia = 13;
}  // namespace col

// Cell colours, 0xRRGGBB.
namespace color {
constexpr quint32 kAzul = 0x0000FF;
constexpr quint32 kGrisEditable = 0xE0E0E0;
constexpr quint32 kCian = 0x00FFFF;
constexpr quint32 kBlanco = 0xFFFFFF;
}  // namespace color

// Roles besides the display text: the cell's background (quint32 0xRRGGBB, invalid for the grid's
// own), and whether its text is white and bold (voucher headers).
constexpr int kRolFondo = Qt::UserRole + 1;
constexpr int kRolCabecera = Qt::UserRole + 2;

// A voucher as a person reads it: TC as stored, a blank, then SUCURSAL, NUMERO and LETRA joined
// ("FCC 000100000123A"). A Null part, which the store keeps apart from an empty one, is named after
// it ("RC 000100000102 (nulo en LETRA)").
QString nombreComprobante(const QVariant& tc, const QVariant& sucursal, const QVariant& numero,
                          const QVariant& letra);

// The line key: CUENTA, PERIODO, MES_OPERATIVO, SECUENCIA, TIPO_REG, [NUMERO ASIENTO], TC,
// SUCURSAL, NUMERO and LETRA, exactly as read; empty on rows that show no journal line.
struct ClaveFilaAsiento {
    QVariantList valores;
    // The voucher as the header the load opened for it names it: the store may group lines of other
    // spellings under it ("X" and "x" on the embedded engine). Empty: named after `valores`.
    QString cabecera;

    static const QStringList& columnas();
    bool vacia() const { return valores.isEmpty(); }
    QString cuenta() const { return vacia() ? QString() : valores.at(0).toString(); }
    void fijarCuenta(const QString& cuenta) {
        if (!vacia()) valores[0] = cuenta;
    }
    // The ten columns compared Null-safely, "(CUENTA = ? OR (CUENTA IS NULL AND ? IS NULL)) AND ...",
    // as both engines run it: the schema lets key columns be Null. Bind `parametros()`.
    static QString condicion();
    // Each key value twice, in the order of `condicion()`.
    QVariantList parametros() const;
    // The line's voucher as its header row shows it (`cabecera`, or nombreComprobante of its parts):
    // what every message that names the voucher of a grid line says.
    QString comprobante() const;
    // The line's journal entry: MES_OPERATIVO, [NUMERO ASIENTO], PERIODO and TIPO_REG, then its
    // voucher's TC, SUCURSAL, NUMERO and LETRA, as read.
    QVariantList asiento() const;
    // The key without CUENTA: the line wherever its account went since it was read.
    static QString condicionSinCuenta();
    QVariantList parametrosSinCuenta() const;
};

enum class TipoFila { Vacia, Cabecera, Linea };

// One grid row, typed: amounts as Moneda (none for an empty cell), the key as its values.
struct FilaAsiento {
    TipoFila tipo = TipoFila::Vacia;
    qint64 linea = 0;
    QString cuenta;  // the voucher ("FCC 000100000123A") on a header row
    QString descripcion;
    std::optional<Moneda> debe;
    std::optional<Moneda> haber;
    // The amounts as loaded (what the line holds until "GRABAR" writes the grid's).
    std::optional<Moneda> debeGuardado;
    std::optional<Moneda> haberGuardado;
    ClaveFilaAsiento clave;
    QString libro;
    std::optional<Moneda> netoGravado, noGravado, impIva, impIvaRec, total;
    QString cuentaPrincipal;  // column 12
    QString provincia;        // column 13
    bool cuentaEditable = false;
    bool debeEditable = false;
    bool haberEditable = false;
    bool ivaCian = false;
};

// The journal-line grid `MSFlexGrid1` as a model over a row vector: grid row 1 is model row 0 (row 0
// is the title row, the view's header). Keeps the debit and credit totals of its cells, each cell
// rounded to the configured decimals, as running sums.
class GrillaAsientos : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit GrillaAsientos(QObject* padre = nullptr);

    // Decimals every cell counts with in the totals (FmtMoneda with -1).
    void fijarDecimales(int decimales);
    int decimales() const { return decimales_; }
    void fijarLocale(const QLocale& locale) { locale_ = locale; }
    const QLocale& locale() const { return locale_; }

    // InicializaGrids: the title row and one empty row; 14 columns, or 16 with the main-account ones.
    void Inicializar(bool datosCabecera);
    // Replaces the rows by a load's rows (the first voucher header takes the empty row 1).
    void Cargar(std::vector<FilaAsiento> filas);

    // Grid rows: 1 .. Rows()-1.
    qint64 Rows() const { return static_cast<qint64>(filas_.size()) + 1; }
    int Cols() const { return columnas_; }
    bool conDatosCabecera() const { return columnas_ == 16; }
    const FilaAsiento& fila(qint64 filaGrilla) const {
        return filas_.at(static_cast<size_t>(filaGrilla - 1));
    }
    const std::vector<FilaAsiento>& filas() const { return filas_; }

    QString titulo(int columna) const;
    QString TextMatrix(qint64 filaGrilla, int columna) const;
    bool esEditable(qint64 filaGrilla, int columna) const;
    std::optional<quint32> fondo(qint64 filaGrilla, int columna) const;

    void fijarCuenta(qint64 filaGrilla, const QString& cuenta, const QString& descripcion,
                     const QString& columna12);
    void fijarImporte(qint64 filaGrilla, int columna, Moneda importe);
    void fijarClaveCuenta(qint64 filaGrilla, const QString& cuenta);

    // A line whose account the grid shows is not the one its line holds (typed into the cell and
    // left without Enter, or not written yet).
    static bool cuentaPorGrabar(const FilaAsiento& f);
    // The vouchers of the lines whose amounts differ from the loaded ones, or whose account is still
    // to be written, in grid order; each once by `claveComprobante` (a line's voucher as the store
    // groups it; by default its name), named as its first such line's.
    QStringList comprobantesModificados(
        const std::function<QString(const ClaveFilaAsiento&)>& claveComprobante = {}) const;
    // The grid's amounts are what the lines now hold.
    void marcarGuardados();

    // Totals of the "DEBE" and "HABER" cells, each rounded to the decimals; nothing for a column
    // whose sum lies past the money range.
    std::optional<Moneda> sumaDebe() const { return sumaDebe_; }
    std::optional<Moneda> sumaHaber() const { return sumaHaber_; }

    // The grid's own sort of rows 1 to the last by one column: ascending, by the cell texts,
    // letter case significant, header rows sorted like any row.
    void Ordenar(int columna);

    // An amount as the grid shows it: the configured decimals, the locale's decimal separator, no
    // grouping.
    QString textoImporte(const Moneda& importe) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

  private:
    Moneda redondeado(const std::optional<Moneda>& m) const;
    void recalcularSumas();
    FilaAsiento& filaMutable(qint64 filaGrilla) { return filas_.at(static_cast<size_t>(filaGrilla - 1)); }

    std::vector<FilaAsiento> filas_;
    int columnas_ = 14;
    int decimales_ = 2;
    QLocale locale_;
    std::optional<Moneda> sumaDebe_ = Moneda();
    std::optional<Moneda> sumaHaber_ = Moneda();
};

}  // namespace trelvada::correccion
