#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QExplicitlySharedDataPointer>
#include <QSet>
#include <QSharedData>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/Moneda.h"
#include "reconciliation/store/FilasGuardadas.h"
#include "reconciliation/window/LugaresSeguidos.h"

namespace trelvada::core {
class Sesion;
}

namespace trelvada::conciliacion {

class LecturaVinculos;

// Column positions of the left list (FilaIzquierda: one stored MV_CONCILIACION line).
namespace izq {
constexpr int kOrden = 0, kFecha = 1, kVencimiento = 2, kTC = 3, kComprobante = 4, kCheque = 5, kImporte = 6,
              kConcepto = 7, kId = 8, kSecuencia = 9, kMesOperativo = 10, kNroAsiento = 11, kPeriodo = 12,
              kTipoReg = 13, kConciliadoCon = 14, kColumnas = 15;
}
// Column positions of the right list (FilaDerecha: one stored MV_CONCILIACION_AUX movement).
namespace der {
constexpr int kOrden = 0, kFecha = 1, kVencimiento = 2, kTC = 3, kComprobante = 4, kImporte = 5,
              kConcepto = 6, kId = 7, kConcilia = 8, kSecuencia = 9, kMesOperativo = 10, kNroAsiento = 11,
              kPeriodo = 12, kTipoReg = 13, kColumnas = 14;
}

// What a column shows: the same field stands at different positions on the two sides.
enum class CampoFila {
    Orden,  // the first column: check box, icon and the hidden link-group sort key
    Fecha,
    Vencimiento,
    TC,
    Comprobante,
    Cheque,
    Importe,
    Concepto,
    Id,
    Secuencia,
    MesOperativo,
    NroAsiento,
    Periodo,
    TipoReg,
    Vinculo,
};
CampoFila campoDeColumna(Lado lado, int columna);

// Icons of the lists' shared image list, as a row's `icono` numbers them (0: none).
constexpr int kIconoMarcada = 1;         // checked row outside any link group
constexpr int kIconoSinConciliar = 106;  // row not reconciled, or left row without a link
constexpr int kPrimerIconoGrupo = 2, kUltimoIconoGrupo = 105;

// Text colour of a row: blue for rows a refresh or a balancing entry added, red for rows whose
// amount changed or that matched only in part.
enum class ColorFila : quint8 { Normal, Azul, Rojo };

// The voucher of a journal entry posted for a row (the balancing entry of a statement movement).
struct AsientoCargado {
    QString tc, sucursal, numero, letra;
    bool operator==(const AsientoCargado&) const = default;
};

// A balancing entry a row remembers, shared by the copies of the row, in one pointer's room.
class AsientoRecordado {
  public:
    AsientoRecordado() = default;
    explicit AsientoRecordado(AsientoCargado asiento);
    explicit operator bool() const { return d_ != nullptr; }
    const AsientoCargado& operator*() const { return d_->asiento; }
    const AsientoCargado* operator->() const { return &d_->asiento; }
    void reset() { d_.reset(); }

  private:
    struct Datos : QSharedData {
        AsientoCargado asiento;
    };
    QExplicitlySharedDataPointer<Datos> d_;
};

// One row of either list, as values: the list model formats them when the view asks. Every
// routine reads and writes these fields, never a shown text.
//
// A list holds one of these per row, a million a side on the largest reconciliations, and the
// rows' array is most of what a reload adds to the process: the small fields are as narrow as
// their values (icons up to 106, a column number up to 15) and packed together.
struct FilaLista {
    bool marcada = false;
    ColorFila color = ColorFila::Normal;
    qint8 negrita = -1;  // column shown in bold (the find window's hit); -1 none
    quint8 icono = 0;    // index into the window's icon set; 0 = none
    // The first column's sort key: the link-group icon number the icon refresh last wrote; 0 none.
    quint8 grupo = 0;
    // Stored as reconciled when the list was loaded to hide the reconciled rows ("Ver Movimientos
    // Conciliados" unticked). The list hides such a row while it stays reconciled
    // (ListaConciliacion::oculta); once shown it stays shown until the next load.
    bool conciliadaAlCargar = false;

  private:
    // What guardada() gives: whether it is known, and the stored check.
    bool guardadaConocida_ = false;
    bool guardadaMarcada_ = false;

  public:
    qint64 id = 0;  // the stored row's ID; 0 none
    QDate fecha;
    QDate vencimiento;  // a Null date stays empty
    QString tc;
    QString comprobante;            // the voucher key (left: SUCURSAL + NUMERO + LETRA; right: as imported)
    QString cheque;                 // left only: the ledger line's bank voucher number
    std::optional<Moneda> importe;  // nothing when the stored amount is Null
    QString concepto;
    ClaveLinea clave;
    QString vinculo;  // the link text: "|" then each partner ID and "|"; empty when none

  private:
    // The stored link text (it shares the shown one's characters while they are equal).
    QString vinculoGuardado_;

  public:
    // The balancing entry posted for this row whose match was then refused: the entry stands,
    // unlinked, and another one would post the movement twice. Kept only in the list, while the
    // movement stays unmatched: a stored match forgets it (so do the row's deletion and the entry's,
    // found when it is asked for). Shared: few rows have one, and every row pays its size.
    AsientoRecordado asientoCargado;

    // The check and link text the stored row holds, as last read or written; nothing when not
    // known (a save then writes the row). A save writes only rows that differ from it.
    using MarcaGuardada = ::trelvada::conciliacion::MarcaGuardada;
    std::optional<MarcaGuardada> guardada() const {
        if (!guardadaConocida_) return std::nullopt;
        return MarcaGuardada{guardadaMarcada_, vinculoGuardado_};
    }

    // The stored row was written: it now holds `g` (nothing: not known). A stored link is a match,
    // which leaves no balancing entry to remember.
    void fijarGuardada(std::optional<MarcaGuardada> g) {
        guardadaConocida_ = g.has_value();
        guardadaMarcada_ = g && g->marcada;
        vinculoGuardado_ = g ? std::move(g->vinculo) : QString();
        if (g && !vinculoGuardado_.isEmpty()) asientoCargado.reset();
    }
    // True when the stored row is known to hold check `marcada` and link text `vinculo`.
    bool guardadaEs(bool marcada, const QString& vinculo) const {
        return guardadaConocida_ && guardadaMarcada_ == marcada && vinculoGuardado_ == vinculo;
    }

    Moneda importeOCero() const { return importe.value_or(Moneda()); }
};
using FilaIzquierda = FilaLista;
using FilaDerecha = FilaLista;

// What a save stores for a row of side `lado`: its check, and its link text (on the right an
// unchecked row keeps none).
MarcaGuardada marcaAlmacenada(Lado lado, const FilaLista& fila);
// True when a save would write the row: it has a stored row whose check or link is not what the
// save stores now, or not known.
bool porGrabar(Lado lado, const FilaLista& fila);

// The shown amounts of a list summed by check and link (the totals' classes), each in ten
// thousandths with the rows counted. Kept only when a sum in any order gives what a running total
// kept at `decimales` would: every shown amount fits those decimals and the absolute amounts added
// up stay in the money range, so no partial sum can leave it.
struct SumasLista {
    struct Suma {
        qint64 diezmilesimos = 0;
        qint64 filas = 0;
        bool operator==(const Suma&) const = default;
        Suma operator+(const Suma& o) const { return {diezmilesimos + o.diezmilesimos, filas + o.filas}; }
    };
    // The shown rows by check and link, and the rows the view hides (all of them reconciled).
    Suma marcadas, sinMarcar, marcadasSinVinculo, ocultas;
    int decimales = 0;       // the decimals every shown amount fits
    int decimalesLista = 0;  // the list's amount decimals they were read with
    bool operator==(const SumasLista&) const = default;
};

struct ColumnaLista {
    QString titulo;
    int anchoX;  // width as a run of capital X; 0 = hidden
    bool alineadaDerecha;
    QString tipoOrden;  // "DATE", "NUMBER", "STRING" or empty
};

// The columns of each list for a mode ("BCO" shows the left "Cheque" column, any other mode
// keeps it with width 0).
std::vector<ColumnaLista> columnasIzquierda(const QString& modo);
std::vector<ColumnaLista> columnasDerecha();

// The decimals FmtMoneda writes for a decimals argument under the session's settings (the
// configured count for -1, the locale's currency digits for 0, none for -2, all four for -3).
int DecimalesMostrados(const core::Sesion* sesion, int decimales, const QLocale& locale = QLocale());

// A list of the main window as a table model over the typed rows of one side of the reconciliation.
// The list holds every row of the side (its collection); the view shows those the filter keeps: a
// row stored as reconciled when the list was loaded with "Ver Movimientos Conciliados" unticked is
// hidden while it stays reconciled (`oculta`). Shown rows come first, in the view's order, and
// their positions are the view's rows; the hidden ones follow. A row the filter stops hiding goes
// to the end of the view. Code about the whole reconciliation walks `coleccion()`; code about what
// the person sees walks the shown rows (`cantidadMostradas()`, `mostradas()`). A row's place in the
// collection is its index (`fila(i)`); below cantidadMostradas() it is also its row in the view.
// Logic fills and reads it in bulk; the view only shows it. Check changes made by code raise no check event:
// only a change that comes through setData (the person clicking the box) emits `marcaCambiadaPorUsuario`.
class ListaConciliacion : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ListaConciliacion(Lado lado, QObject* padre = nullptr);

    Lado lado() const { return lado_; }
    int columnaImporte() const { return lado_ == Lado::Izquierda ? izq::kImporte : der::kImporte; }
    int columnaId() const { return lado_ == Lado::Izquierda ? izq::kId : der::kId; }
    int columnaVinculo() const { return lado_ == Lado::Izquierda ? izq::kConciliadoCon : der::kConcilia; }
    int cantidadColumnas() const { return static_cast<int>(columnas_.size()); }

    // The session whose settings the amounts are shown with (the right list's decimals are the
    // configured ones); without one the right list shows two decimals.
    void fijarSesion(const core::Sesion* sesion) { sesion_ = sesion; }

    // Empties the list and sets its columns (InicializaListas for one side).
    void reiniciar(std::vector<ColumnaLista> columnas);
    const std::vector<ColumnaLista>& columnas() const { return columnas_; }

    // The shown rows: their count, and all of them in the view's order.
    qint64 cantidadMostradas() const { return mostradas_; }
    std::span<const FilaLista> mostradas() const { return {filas_.data(), static_cast<size_t>(mostradas_)}; }
    // Every row of the side, the shown ones first (a row's place in the collection is its index:
    // below cantidadMostradas() the view's row, from there on a hidden row).
    std::span<const FilaLista> coleccion() const { return filas_; }
    qint64 enColeccion() const { return static_cast<qint64>(filas_.size()); }
    // The rows the view hides: the collection past the shown ones.
    std::span<const FilaLista> ocultas() const {
        return coleccion().subspan(static_cast<size_t>(mostradas_));
    }
    // The rows the collection's array has room for (what it holds in memory).
    size_t capacidad() const { return filas_.capacity(); }
    const FilaLista& fila(qint64 i) const { return filas_[static_cast<size_t>(i)]; }
    // True when the view hides the row: stored reconciled at the load, and reconciled still.
    bool oculta(const FilaLista& f) const;
    // True when the filter brought hidden rows into view (a release) since the list was filled or
    // this was last asked; asking forgets it.
    bool tomarMostradas() { return std::exchange(mostroOcultas_, false); }

    // Bulk changes: one notification each. Added rows the filter hides go among the hidden ones.
    void agregar(std::vector<FilaLista> nuevas);
    void agregar(FilaLista nueva);
    void quitar(const std::vector<qint64>& indices);  // places in the collection; duplicates ignored
    void vaciar();
    // Puts the rows in a new order: `orden[k]` is the old index of the row that goes to k. An order
    // that does not name every row once is refused (std::invalid_argument) and changes nothing.
    void reordenar(const std::vector<qint64>& orden);

    // Edits that notify the view of the changed cells (no check event).
    void fijarMarca(qint64 i, bool marcada);
    void fijarVinculo(qint64 i, const QString& vinculo);
    // The same link text on the rows at `filas`, with one notice to the view.
    void fijarVinculo(const std::vector<qint64>& filas, const QString& vinculo);
    void fijarColor(qint64 i, ColorFila color);
    void fijarIcono(qint64 i, int icono);
    // Shows cell (i, columna) in bold, or no cell of the row when `columna` is -1.
    void fijarNegrita(qint64 i, int columna);
    // Changes many rows at once and notifies the view once; `cambio` edits the row in place (its
    // place in the collection first). The shown rows only, or every row of the collection (after
    // which the filter is applied again).
    void modificarMostradas(const std::function<void(qint64, FilaLista&)>& cambio);
    void modificarColeccion(const std::function<void(qint64, FilaLista&)>& cambio);
    // Changes the rows at `filas` (places in the collection, each once) and gives their places
    // after the filter was applied again, in the same order.
    std::vector<qint64> modificarFilas(const std::vector<qint64>& filas,
                                       const std::function<void(FilaLista&)>& cambio);
    // Every row's icon and first-column key (`iconos` by row), one notice to the view.
    void fijarIconos(const std::vector<int>& iconos);
    // What row i knows its stored row holds (not shown: no notice), after its stored row was written.
    void fijarGuardada(qint64 i, std::optional<FilaLista::MarcaGuardada> guardada);
    // The entry posted for row i (not shown: no notice).
    void fijarAsientoCargado(qint64 i, std::optional<AsientoCargado> asiento);
    // True when a save would write some row of the list (porGrabar).
    bool hayPorGrabar() const;
    // The places of the shown rows a save would write (porGrabar), ascending. The list follows
    // the rows whose check, link or known stored state changed since this was last asked, so that
    // asking again reads those rows only; after a change it cannot follow (many rows changed at
    // once, rows added among others or taken out) the next ask reads every shown row.
    std::vector<qint64> filasPorGrabar() const;
    // The IDs of the shown unchecked rows that may still have link rows stored, in list order:
    // those an "Aplicar" deletes. A row stored unchecked keeps its link rows until an "Aplicar"
    // deletes them, so after a load every unchecked row may; after `vinculosGuardadosBorrados`
    // only the rows unchecked (or added unchecked) since.
    std::vector<qint64> idsPorDesvincular() const;
    // The link rows of every row idsPorDesvincular() gave are deleted, and stored so.
    void vinculosGuardadosBorrados() { porDesvincular_.seguir(); }

    // The sums by check and link when they can stand for running totals kept at `decimales` (see
    // SumasLista); nothing when they cannot. Worked out by one pass over the rows, then kept up to
    // date by the single-row edits of checks and links; a change of many rows at once drops them
    // (of shown rows alone, the shown rows' part: the hidden rows' part is kept).
    std::optional<SumasLista> sumasExactas(int decimales) const;

    // Sort state: whether the list is sorted, on which column, in which order (0 ascending,
    // 1 descending). Rebuilding the columns leaves it alone.
    bool ordenada() const { return ordenada_; }
    int columnaOrden() const { return columnaOrden_; }
    int sentidoOrden() const { return sentidoOrden_; }
    // A click on a column header: the order toggles (one order shared by all columns), then the
    // rows are sorted by the column's sort type: "DATE" and "NUMBER" by value (cells without a date
    // or a number first), anything else by the shown text without regard to case.
    void ordenarPorColumna(int columna);
    // Sorted on the first column (the link-group text), descending.
    void ordenarPredeterminado();
    // Sorts the rows again by the current state (after rows were added to a sorted list).
    void ordenar();

    // The decimals the amount column shows: two on the left, the configured ones on the right.
    int decimalesImporte() const;
    // The highest and the lowest amount of the rows (nothing for a list without amounts): the
    // amount column's widest texts are theirs.
    std::pair<std::optional<Moneda>, std::optional<Moneda>> importesExtremos() const;
    // The amount as this list shows it (the one formatting of the amount column): FmtMoneda with
    // the list's decimals (thousands grouping on the left only), right-aligned in 15; empty for
    // nothing.
    QString textoImporte(const std::optional<Moneda>& importe) const;
    // A row's amount (Null reads 0), and the same at the decimals the list shows it with (halves to
    // even), the value the comparison and the totals work on.
    Moneda importe(qint64 i) const { return fila(i).importeOCero(); }
    Moneda importeMostrado(qint64 i) const;
    Moneda importeMostrado(const FilaLista& f) const;
    // The same with `decimalesImporte()` read once by a caller that sums many rows.
    static Moneda importeMostrado(const FilaLista& f, int decimales);
    qint64 id(qint64 i) const { return fila(i).id; }
    // The text a cell shows (the first column gives its hidden sort text).
    QString texto(qint64 i, int columna) const;
    QString texto(const FilaLista& f, int columna) const;

    // What the icon refresh last read from the shown rows' link texts (reconciliation/matching),
    // kept for its next run: it reads again only the texts that are no longer the ones it read.
    // The list only drops it when its rows go.
    std::shared_ptr<LecturaVinculos>& lecturaVinculos() const { return lecturaVinculos_; }

    // QAbstractTableModel
    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

  signals:
    // The person ticked or unticked row `fila` (the new state is already stored).
    void marcaCambiadaPorUsuario(qint64 fila, bool marcada);

  private:
    Lado lado_;
    const core::Sesion* sesion_ = nullptr;
    std::vector<ColumnaLista> columnas_;
    std::vector<FilaLista> filas_;  // the collection: the shown rows, then the hidden ones
    qint64 mostradas_ = 0;
    bool mostroOcultas_ = false;  // tomarMostradas
    // False only when no shown row is one stored reconciled at the load, the only shown rows the
    // filter can hide. Set when such a row comes in or an edit leaves one among the shown; cleared
    // when the filter reads the shown rows and finds none.
    bool mostradasConciliadasAlCargar_ = false;
    void notarConciliadaAlCargar(qint64 i) {
        mostradasConciliadasAlCargar_ =
            mostradasConciliadasAlCargar_ || (i < mostradas_ && fila(i).conciliadaAlCargar);
    }
    // The sums as last worked out (a list whose amounts do not fit keeps `sumasNoExactas_` for the
    // decimals it was tried with, so that a caller falls back without another pass).
    mutable std::optional<SumasLista> sumas_;
    mutable std::optional<std::pair<int, int>> sumasNoExactas_;  // (decimales, decimalesLista)
    // Empties the rows and gives their array back: a reload of a large reconciliation builds its
    // new rows after it, and the old array kept would stand beside them.
    void soltarFilas() {
        std::vector<FilaLista>().swap(filas_);
        mostradas_ = 0;
        mostroOcultas_ = false;
        mostradasConciliadasAlCargar_ = false;
        lecturaVinculos_.reset();
        posiblesPorGrabar_.seguir();
        // What the rows to come have stored is not known: every unchecked one may have link rows.
        porDesvincular_.dejarDeSeguir();
    }
    mutable std::shared_ptr<LecturaVinculos> lecturaVinculos_;
    // The places that hold every shown row a save would write (filasPorGrabar).
    mutable LugaresSeguidos posiblesPorGrabar_;
    // The places of the rows that may have link rows stored while unchecked (idsPorDesvincular);
    // rows that come into a new list are as those of a load.
    mutable LugaresSeguidos porDesvincular_ = LugaresSeguidos::sinSeguir();
    void anotarPorGrabar(qint64 i) { posiblesPorGrabar_.anotar(i, filas_.size()); }
    // Row i (just edited) may have link rows stored when it is unchecked now and was not before.
    void anotarDesmarcada(qint64 i, bool antes) {
        if (antes && !fila(i).marcada) porDesvincular_.anotar(i, filas_.size());
    }
    // The rows moved to `orden` (old place by new place) within `tramo`: so do the followed places.
    void moverSeguidas(const std::vector<qint64>& orden, TramoMovido tramo) {
        posiblesPorGrabar_.mover(orden, tramo);
        porDesvincular_.mover(orden, tramo);
    }
    // Applies the filter again after rows changed: shown rows it now hides go among the hidden ones,
    // hidden rows it no longer hides go to the end of the view (and stay shown until the next load).
    // `ocultasTocadas` says whether hidden rows were edited (untouched ones stay hidden). The
    // collection's new order (old place by new place), or nothing when no row moved.
    std::vector<qint64> filtrar(bool ocultasTocadas);
    // Puts the collection's rows in `orden` (old index by new place) in place; `porPoner` marks the
    // places not yet filled and is used up.
    void permutar(const std::vector<qint64>& orden, std::vector<bool>& porPoner,
                  TramoMovido tramo = {0, SIZE_MAX});
    // Notifies the view of a change of row i's cells (none for a hidden row), and applies the
    // filter again when a hidden row changed.
    void avisarFila(qint64 i, int desde, int hasta, const QList<int>& roles);
    // The hidden rows' part of the sums as last worked out, kept while only shown rows change: their
    // amounts summed and their absolute amounts added up, at the decimals of the key.
    struct SumaOcultas {
        int decimales = 0;
        int decimalesLista = 0;
        SumasLista::Suma suma;
        quint64 absolutos = 0;
    };
    mutable std::optional<SumaOcultas> sumaOcultas_;
    void olvidarSumas() {
        olvidarSumasMostradas();
        sumaOcultas_.reset();
    }
    // After an edit of shown rows alone: the hidden rows' part stays.
    void olvidarSumasMostradas() {
        sumas_.reset();
        sumasNoExactas_.reset();
    }
    // Moves row i's amount between the sums' classes around an edit of its check or link.
    void quitarDeSumas(qint64 i);
    void ponerEnSumas(qint64 i);
    bool ordenada_ = false;
    int columnaOrden_ = 0;
    int sentidoOrden_ = 0;
};

// The IDs of rows.
QSet<qint64> idsDe(std::span<const FilaLista> filas);
// The order that puts a list's rows by their stored row's ID, as a reload reads them (for
// ListaConciliacion::reordenar; rows without an ID last, in their order).
std::vector<qint64> ordenPorId(const ListaConciliacion& lista);

// The text of a list date ("dd/mm/yyyy"; empty for a Null date).
QString textoFechaFila(const QDate& fecha);

}  // namespace trelvada::conciliacion
