#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "core/Sesion.h"
#include "platform/Moneda.h"
#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// The one place that speaks to the reconciliation tables: the header (MV_CONCILIACION_CAB), the
// left side's ledger lines (MV_CONCILIACION), the right side's movements or lines
// (MV_CONCILIACION_AUX), the link rows between them (MV_CONCILIACION_Cpte_AUX), the open marks
// (MV_CONCILIACION_OPEN) and the number-lock rows (V_MV_CTROL_CPTE, TC "TRVD"). Every statement is
// written once in the server's dialect and adapted to the connected engine by the data layer;
// values always travel bound. Operations on many rows are a small, fixed number of statements.
// The methods are grouped by the work that calls them; each group has its own source file.
class AlmacenConciliacion {
  public:
    explicit AlmacenConciliacion(core::Sesion& sesion) : s_(sesion) {}

    core::Sesion& sesion() { return s_; }

    // ---- Header, numbers, lock, finalization, deletion, witness report (AlmacenConciliacion.cpp)

    // ---- Ledger lines: first loads, refreshes, reload (AlmacenLineas.cpp)

    // ---- Check and link state: save, "Aplicar", release, link rows (AlmacenMarcas.cpp)

    // A row's check and link text as a save stores them.
    struct MarcaFila {
        qint64 id = 0;
        bool marcada = false;
        QString vinculo;
    };
    // A link row (MV_CONCILIACION_Cpte_AUX): a left row's ID paired with a right row's.
    struct ParVinculo {
        qint64 izquierda = 0;
        qint64 derecha = 0;
        bool operator==(const ParVinculo&) const = default;
    };
    // A stored row's ID and link text.
    struct VinculoGuardado {
        qint64 id = 0;
        QString vinculo;
    };

    // Writes the check and link text of rows of one side (a left row also gets its own ID as
    // IDCONCAUX) in one statement. False with the reason in the error list; nothing to write: true.
    bool GrabarMarcas(Lado lado, const std::vector<MarcaFila>& filas);
    // Stores rows of one side unchecked and without a link, in one statement.
    bool DesvincularFilas(Lado lado, const std::vector<qint64>& ids);
    // The stored rows of one side of a reconciliation (its 15-wide number) that hold a link text,
    // read to the end. Raises ErrorTrelvada when the query is refused.
    std::vector<VinculoGuardado> FilasVinculadas(Lado lado, const QString& numero);
    // Deletes stored rows of one side, in one statement.
    bool BorrarFilas(Lado lado, const std::vector<qint64>& ids);
    // Deletes the link rows of rows of one side (those naming them as left or as right row).
    bool BorrarVinculos(Lado lado, const std::vector<qint64>& ids);
    // Adds link rows, in one statement.
    bool InsertarVinculos(const std::vector<ParVinculo>& pares);

    // The header row a save writes. Whether the number's row exists (raises ErrorTrelvada when the
    // query is refused); the INSERT, or the UPDATE of that row, of the field list (emptied); and
    // running it (false with the reason in the error list).
    bool ExisteCabecera(const QString& numero);
    SentenciaSql SentenciaCabecera(QList<core::CampoSQL>& campos, const QString& numero, bool existe);
    bool GrabarCabecera(const SentenciaSql& sentencia);

    // ---- Statement movements: import, manual movement, deletion (AlmacenMovimientos.cpp)

    // ---- Balancing entry (AlmacenAsiento.cpp)

  private:
    core::Sesion& s_;
};

}  // namespace trelvada::conciliacion
