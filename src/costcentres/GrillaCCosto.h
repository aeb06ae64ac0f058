#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

#include "platform/Moneda.h"

namespace trelvada::ccostos {

// A number cell of the distribution grid: the text it shows and the number it holds. A text the
// person leaves in a cell that is no number holds none, and reads as 0 where sums are made.
struct CeldaNumero {
    QString texto;
    std::optional<Moneda> valor;

    static CeldaNumero numero(Moneda valor, QString texto) { return {std::move(texto), valor}; }
    // A typed text: its number is read once, here.
    static CeldaNumero escrita(const QString& texto, const QLocale& locale = QLocale());
    Moneda leer() const { return valor.value_or(Moneda()); }
};

// One data row of the grid FgCCosto.
struct FilaCCosto {
    std::optional<qint64> linea;  // "Línea"; none when blanked
    QString ccosto;               // "C.Costo"
    QString descripcion;          // "Descripción"
    CeldaNumero porcentaje;       // "Porcentaje"
    CeldaNumero importe;          // "Importe"
    bool resaltada = false;       // green while the entry boxes hold it
};

// The distribution grid: a title row (row 0, the view's header) and data rows 1 to Rows() − 1,
// five columns. Rows are addressed as the grid numbers them; the view's row is one less.
class GrillaCCosto : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Columna { kLinea = 0, kCCosto = 1, kDescripcion = 2, kPorcentaje = 3, kImporte = 4 };
    static constexpr int kColumnas = 5;
    // True for the cells of a row the entry boxes hold (the window paints them green).
    static constexpr int kRolResaltada = Qt::UserRole + 1;

    explicit GrillaCCosto(QObject* padre = nullptr) : QAbstractTableModel(padre) {}

    int Rows() const { return static_cast<int>(filas_.size()) + 1; }
    bool esFilaDatos(int fila) const { return fila >= 1 && fila < Rows(); }
    const FilaCCosto& fila(int fila) const;

    // Back to the title row alone.
    void Inicializar();
    // Appends a data row; returns its number.
    int Agregar(FilaCCosto fila);
    void Quitar(int fila);

    void fijarLinea(int fila, std::optional<qint64> linea);
    void fijarCCosto(int fila, const QString& codigo);
    void fijarDescripcion(int fila, const QString& descripcion);
    void fijarPorcentaje(int fila, CeldaNumero celda);
    void fijarImporte(int fila, CeldaNumero celda);
    void resaltar(int fila, bool resaltada);

    // The text a cell shows, and a typed text written into it as it stands.
    QString TextMatrix(int fila, int columna) const;
    void fijarTexto(int fila, int columna, const QString& texto);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    // Writes a text as typed (the blanking of a row goes through here).
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;

    static QString Titulo(int columna);

  private:
    FilaCCosto& editable(int fila);
    void avisar(int fila, int desde, int hasta);

    std::vector<FilaCCosto> filas_;
};

}  // namespace trelvada::ccostos
