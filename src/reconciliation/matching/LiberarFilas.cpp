#include "reconciliation/matching/LiberarFilas.h"

#include <QElapsedTimer>
#include <QSet>

#include "platform/ClsUtilidades.h"
#include "reconciliation/matching/EventosListas.h"
#include "reconciliation/matching/GrabarConciliacion.h"
#include "reconciliation/matching/TextoVinculo.h"

namespace trelvada::conciliacion {

namespace {

// The statements of one side's table.
struct TablaLado {
    const char* borrar;
    const char* borrarVinculos;
    const char* desvincular;
    const char* leerVinculos;
};

const TablaLado kIzquierda{"DELETE FROM MV_CONCILIACION WHERE ID = ?",
                           "DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpte = ?",
                           "UPDATE MV_CONCILIACION SET CONCILIADO = 0, CONCILIADOCON = '' WHERE ID = ?",
                           "SELECT ID, CONCILIADOCON AS VINCULO FROM MV_CONCILIACION WHERE IDCONCILIACION = "
                           "? AND CONCILIADOCON <> ''"};
const TablaLado kDerecha{
    "DELETE FROM MV_CONCILIACION_AUX WHERE ID = ?",
    "DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpteAux = ?",
    "UPDATE MV_CONCILIACION_AUX SET CONCILIADO = 0, CONCILIA = '' WHERE ID = ?",
    "SELECT ID, CONCILIA AS VINCULO FROM MV_CONCILIACION_AUX WHERE IdConciliacion = ? AND CONCILIA <> ''"};

constexpr qint64 kRitmoMs = 50;

const TablaLado& tabla(Lado lado) {
    return lado == Lado::Izquierda ? kIzquierda : kDerecha;
}
Lado otroLado(Lado lado) {
    return lado == Lado::Izquierda ? Lado::Derecha : Lado::Izquierda;
}

qint64 idDe(const ListaConciliacion& lista, qint64 fila) {
    return lista.fila(fila).id;
}

// Stores rows of one side as unchecked and unlinked, once each.
class Desvinculador {
  public:
    Desvinculador(ClsAccesoDatos& datos, Lado lado)
        : sentencia_(datos.Preparar(QString::fromLatin1(tabla(lado).desvincular))) {}
    void guardar(qint64 id) {
        if (id == 0 || hechos_.contains(id)) return;
        hechos_.insert(id);
        sentencia_.Ejecutar({valorId(id)});
    }

  private:
    SentenciaPreparada sentencia_;
    QSet<qint64> hechos_;
};

}  // namespace

bool PuedeModificar(ModeloTrelvada& m) {
    const bool abierta = m.habilitado(ctl::TabConfiguracion) &&
                         !m.TxtFields.texto(QStringLiteral("IdConciliacion")).trimmed().isEmpty();
    if (!abierta) {
        m.sesion.dialogos.mensaje(kMensajeSinConciliacion, estilo::kSoloAceptar, kTituloPrograma);
        return false;
    }
    if (m.SoloLectura) {
        m.sesion.dialogos.mensaje(kMensajeFinalizada, estilo::kSoloAceptar, kTituloPrograma);
        return false;
    }
    return true;
}

void SoltarVinculosDeBorradas(ModeloTrelvada& m, Lado lado, const std::vector<qint64>& filas) {
    ListaConciliacion& propia = m.lista(lado);
    ListaConciliacion& otra = m.lista(otroLado(lado));
    ClsAccesoDatos& datos = m.sesion.datos;

    QSet<qint64> borradas;
    for (qint64 f : filas)
        if (f >= 0 && f < propia.filas() && idDe(propia, f) != 0) borradas.insert(idDe(propia, f));
    if (borradas.isEmpty()) return;

    // The IDs the other list's link texts name, to skip the rows nobody points at.
    QSet<qint64> nombradas;
    for (qint64 i = 0; i < otra.filas(); ++i)
        for (qint64 id : idsNumericosDeVinculo(otra.fila(i).vinculo)) nombradas.insert(id);

    Desvinculador guardarPropia(datos, lado);
    Desvinculador guardarOtra(datos, otroLado(lado));
    for (qint64 f : filas) {
        if (f < 0 || f >= propia.filas()) continue;
        const qint64 id = idDe(propia, f);
        if (propia.fila(f).vinculo.isEmpty() && !nombradas.contains(id)) continue;
        const FilasDesvinculadas r = DesvincularFila(propia, otra, f);
        for (qint64 i : r.propia)
            if (!borradas.contains(idDe(propia, i))) guardarPropia.guardar(idDe(propia, i));
        for (qint64 i : r.otra) guardarOtra.guardar(idDe(otra, i));
    }

    // Stored rows of the other side that the lists do not show (reconciled rows are hidden
    // unless asked for) may name the deleted rows too.
    const QString numero =
        ClsUtilidades::CodigoAncho(m.TxtFields.texto(QStringLiteral("IdConciliacion")), 15);
    try {
        Recordset rs = datos.AbrirConsulta(QString::fromLatin1(tabla(otroLado(lado)).leerVinculos), {numero});
        QList<qint64> aSoltar;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QList<qint64> ids = idsNumericosDeVinculo(rs.Texto(QStringLiteral("VINCULO")));
            for (qint64 id : ids)
                if (borradas.contains(id)) {
                    aSoltar << rs.Entero(QStringLiteral("ID"));
                    break;
                }
        }
        ClsAccesoDatos::CerrarRecordset(rs);
        for (qint64 id : aSoltar) guardarOtra.guardar(id);
    } catch (const ErrorTrelvada&) {
        // The lists' own partners are already stored unlinked; nothing more can be done here.
    }

    SentenciaPreparada vinculos = datos.Preparar(QString::fromLatin1(tabla(lado).borrarVinculos));
    for (qint64 id : borradas) vinculos.Ejecutar({valorId(id)});
}

bool CmdQuitar_Click(ModeloTrelvada& m, Lado lado, ProgresoQuitar& progreso) {
    if (!PuedeModificar(m)) return false;
    const bool izquierda = lado == Lado::Izquierda;
    const QString texto =
        QStringLiteral(
            "Los registros sin marcar (ventana %1) se liberarán, podran ser utilizados en otras "
            "conciliaciones\r\n¿Confirma?")
            .arg(izquierda ? QStringLiteral("izquierda") : QStringLiteral("derecha"));
    const int r = m.sesion.dialogos.mensaje(texto, estilo::kSiNo | estilo::kPregunta | estilo::kSegundoBoton,
                                            QStringLiteral("ATENCIÓN"));
    if (r != respuesta::kSi) return false;
    Quitar(m, izquierda, -1, progreso);
    return true;
}

void Quitar(ModeloTrelvada& m, bool izquierda, qint64 soloFila, ProgresoQuitar& progreso) {
    const Lado lado = izquierda ? Lado::Izquierda : Lado::Derecha;
    ListaConciliacion& lista = m.lista(lado);
    m.mostrar(ctl::PicImg, true);

    // The rows are chosen by the check states as they stand when the release starts, and kept by
    // ID: no row position is used once the window has had a chance to run. The bar advances at
    // every unchecked row, by its place in the list at the start.
    struct Paso {
        double porcentaje;
        QVariant id;  // invalid: an unchecked row that stays
    };
    const double total = static_cast<double>(lista.filas());
    std::vector<Paso> pasos;
    std::vector<qint64> borrar;
    for (qint64 i = 0; i < lista.filas(); ++i) {
        if (lista.fila(i).marcada) continue;
        const bool sale = soloFila < 0 || i == soloFila;
        pasos.push_back(
            {static_cast<double>(i + 1) * 100.0 / total, sale ? valorId(idDe(lista, i)) : QVariant()});
        if (sale) borrar.push_back(i);
    }
    SoltarVinculosDeBorradas(m, lado, borrar);

    ClsAccesoDatos& datos = m.sesion.datos;
    bool enTransaccion = false;
    const auto confirmar = [&] {
        if (enTransaccion) datos.base().commit();
        enTransaccion = false;
    };
    SentenciaPreparada sentencia = datos.Preparar(QString::fromLatin1(tabla(lado).borrar));
    QElapsedTimer ritmo;
    for (const Paso& p : pasos) {
        if (p.id.isValid()) {
            if (!enTransaccion) enTransaccion = datos.base().transaction();
            if (!p.id.isNull()) sentencia.Ejecutar({p.id});
        }
        progreso.avance(p.porcentaje);
        if (!ritmo.isValid() || ritmo.elapsed() >= kRitmoMs) {
            confirmar();
            progreso.ceder();
            ritmo.start();
        }
    }
    confirmar();
    if (!pasos.empty()) progreso.ceder();
    m.mostrar(ctl::PicImg, false);
}

}  // namespace trelvada::conciliacion
