#include <gtest/gtest.h>

#include <QSet>
#include <random>
#include <string>

#include "MenusListasPrueba.h"
#include "core/Configuracion.h"
#include "entries/AsientoDiferencia.h"
#include "import/BorrarMovimiento.h"
#include "import/ImportacionExtracto.h"
#include "platform/ClsUtilidades.h"
#include "reconciliation/loading/ComandosCarga.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/matching/VentanaMatching.h"

namespace trelvada::conciliacion {
namespace {

enum class Motor { Embebido, Odbc };

// An engine and a mode: bank ("BCO", ledger lines against statement movements) or account ("CTA",
// the debits of January against the credits of February).
struct Caso {
    Motor motor;
    const char* modo;
    bool banco() const { return QLatin1String(modo) == QLatin1String("BCO"); }
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << (c.motor == Motor::Embebido ? "Embebido " : "Odbc ") << c.modo;
}

const QString kNumero = QString(14, QLatin1Char(' ')) + QLatin1Char('7');
// The amounts of the lines and movements: two, so that pairs keep forming and amounts come back.
const double kImportes[] = {100, 200};

// The statement a source gives to the import: a few credits of the fixture's amounts.
class LecturaDeMovimientos : public importacion::LecturaOrigen {
  public:
    explicit LecturaDeMovimientos(std::vector<QVariantList> filas) : filas_(std::move(filas)) {}
    QStringList columnas() const override {
        return {"FECHA", "VENCIMIENTO", "TC", "NUMERO", "DEBE", "HABER", "CONCEPTO"};
    }
    bool siguiente(QVariantList& fila) override {
        if (i_ >= filas_.size()) return false;
        fila = filas_[i_++];
        return true;
    }
    QString archivo() const override { return QStringLiteral("/datos/extracto.xls"); }

  private:
    std::vector<QVariantList> filas_;
    size_t i_ = 0;
};

class OrigenDeMovimientos : public importacion::OrigenExterno {
  public:
    std::vector<QVariantList> filas;
    bool MostrarVentana() override { return true; }
    bool ConectarProveedor() override { return true; }
    std::unique_ptr<importacion::LecturaOrigen> Leer(const QString&) override {
        return std::make_unique<LecturaDeMovimientos>(filas);
    }
    void Descargar() override {}
};

// Random runs of the commands that write checks or links (the refresh's releases, "Quitar", the
// deletions, and in bank mode the import's clearing and the balancing entry's match, "Aplicar",
// the save) among the person's ticks and comparisons and "Cargar >>>" on the open reconciliation:
// after every GRABAR each stored row holds the check and link its list row shows, and every stored
// row of the reconciliation is in its list. In both modes, on the embedded engine and through ODBC
// (the SQLite ODBC driver on the same file). A failure names its seed: TRELVADA_SEMILLA=<seed> runs
// that one sequence first.
class MarcasGuardadas : public ::testing::TestWithParam<Caso>,
                        public ayuda::ListasPrueba,
                        public importacion::SeguimientoImportacion,
                        public asientos::AccionesAsiento {
  protected:
    void SetUp() override {
        if (GetParam().motor == Motor::Odbc) {
            if (const std::string sin = prueba::sinOdbcSqlite(); !sin.empty()) GTEST_SKIP() << sin;
            ASSERT_TRUE(prueba::conectarPorOdbc(entorno));
        }
        entorno.sesion().CantidadDecimales = QStringLiteral("2");
        aviso.intervaloMs = 0;
        m.ModoConciliacion = QString::fromLatin1(GetParam().modo);
        m.fijarValor(ctl::ChkConciliados, true);
        m.TxtFields.fijarTexto(QStringLiteral("Fecha"), QStringLiteral("15/03/2024"));
        m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), QStringLiteral("1110"));
        m.TxtFields.fijarTexto(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"));
        m.TxtFields.fijarTexto(QStringLiteral("FechaH"), QStringLiteral("31/01/2024"));
        if (!GetParam().banco()) {
            m.TxtFields.fijarTexto(QStringLiteral("FechaD2"), QStringLiteral("01/02/2024"));
            m.TxtFields.fijarTexto(QStringLiteral("FechaH2"), QStringLiteral("29/02/2024"));
        }
        conc.idConciliacion = QStringLiteral("7");
        conc.cuenta = QStringLiteral("1110");
        core::GrabaDfg(entorno.sesion(), QStringLiteral("Trelvada_1110_sql"), QString(),
                       QStringLiteral("SELECT * FROM [Hoja1$]"));
    }

    // The import's follow-up, as the window runs it.
    bool PuertaSinGrabar() override { return true; }
    void MostrarListas() override {}
    // The balancing entry's side of the window.
    void mostrarVentana(asientos::ModeloFrmConciliacion&) override {}
    void calcularTotales() override { CalcularTotales(m); }
    bool conciliar(QString& motivo) override {
        m.HuboError = false;
        const ResultadoConciliar r = CmdConciliar(m, false);
        motivo = r.rechazo;
        return r.aplicada && !m.HuboError;
    }

    int azar(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }
    QVariant importeAlAzar() { return ::trelvada::prueba::importe(kImportes[azar(2)]); }

    void asiento(int secuencia, const QVariant& importe, const QString& dh = QStringLiteral("D")) {
        entorno.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
            "Detalle, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES ('1110', ?, "
            "'FC', '0001', '00000123', 'A', ?, ?, 'Detalle', ?, 1, 10, 2024, 'A')",
            {dh == QLatin1String("H") && !GetParam().banco() ? QStringLiteral("2024-02-05")
                                                             : QStringLiteral("2024-01-10"),
             dh, importe, secuencia});
    }

    // A reconciliation of five ledger debits and five statement movements (account mode: five
    // ledger credits of February, secuencias 11 to 15), opened.
    void empezar() {
        for (const char* tabla : {"MV_ASIENTOS", "MV_CONCILIACION", "MV_CONCILIACION_AUX",
                                  "MV_CONCILIACION_Cpte_AUX", "MV_CONCILIACION_CAB"})
            entorno.ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        entorno.ejecutar(
            "INSERT INTO MV_CONCILIACION_CAB (Idconciliacion, TIPO, Cuenta, Finalizada) VALUES (?, ?, "
            "'1110', 0)",
            {kNumero, QString::fromLatin1(GetParam().modo)});
        for (int s = 1; s <= 5; ++s) {
            asiento(s, importeAlAzar());
            if (!GetParam().banco()) {
                asiento(10 + s, importeAlAzar(), QStringLiteral("H"));
                continue;
            }
            entorno.ejecutar(
                "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, Importe, "
                "Concepto, CONCILIADO, CONCILIA) VALUES (?, '2024-01-12', 'DEP', ?, ?, 'Extracto', 0, '')",
                {kNumero, QString::number(s), importeAlAzar()});
        }
        siguienteAsiento_ = 100;
        // Opened: "Cargar >>>" appends to it.
        m.ConciliacionCargada = true;
        CargarConciliacion(m, aviso, false);
        // The ledger lines come with "Actualizar"; some runs start with the left list empty.
        if (azar(3) != 0) CmdCargar_Click(m, aviso);
    }

    // Each list row's stored row holds the row's check and link (the right side's link only when
    // checked); false, with a failure naming the row, when one does not.
    bool comoLasListas(const std::string& camino) {
        for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
            const bool izquierda = lado == Lado::Izquierda;
            const ListaConciliacion& lista = m.lista(lado);
            for (qint64 i = 0; i < lista.cantidadMostradas(); ++i) {
                const FilaLista& f = lista.fila(i);
                if (f.id == 0) continue;
                Recordset rs = entorno.datos().AbrirConsulta(
                    izquierda
                        ? QStringLiteral("SELECT CONCILIADO, CONCILIADOCON FROM MV_CONCILIACION WHERE ID = ?")
                        : QStringLiteral("SELECT CONCILIADO, CONCILIA FROM MV_CONCILIACION_AUX WHERE ID = ?"),
                    {f.id});
                const bool existe = !rs.Eof();
                const bool marcada = existe && rs.Campo(0).toInt() != 0;
                const QString vinculo = existe ? ClsUtilidades::ValorNulo(rs.Campo(1)) : QString();
                rs.Cerrar();
                const QString esperado = !izquierda && !f.marcada ? QString() : f.vinculo;
                if (existe && marcada == f.marcada && vinculo == esperado) continue;
                ADD_FAILURE() << (izquierda ? "izquierda" : "derecha") << " ID " << f.id
                              << (existe ? "" : " sin fila guardada") << ": lista " << f.marcada << " '"
                              << esperado.toStdString() << "', guardada " << marcada << " '"
                              << vinculo.toStdString() << "'\n"
                              << camino;
                return false;
            }
            // No stored row is missing from its list (every one is listed: reconciled rows are shown).
            QSet<qint64> listadas;
            for (qint64 i = 0; i < lista.cantidadMostradas(); ++i) listadas.insert(lista.fila(i).id);
            Recordset rs = entorno.datos().AbrirConsulta(
                izquierda ? QStringLiteral("SELECT ID FROM MV_CONCILIACION WHERE IDCONCILIACION = ?")
                          : QStringLiteral("SELECT ID FROM MV_CONCILIACION_AUX WHERE IdConciliacion = ?"),
                {kNumero});
            qint64 faltante = 0;
            for (; !rs.Eof() && faltante == 0; rs.MoveNext())
                if (!listadas.contains(rs.Campo(0).toLongLong())) faltante = rs.Campo(0).toLongLong();
            rs.Cerrar();
            if (faltante == 0) continue;
            ADD_FAILURE() << (izquierda ? "izquierda" : "derecha") << " ID " << faltante
                          << " guardada y ausente de la lista\n"
                          << camino;
            return false;
        }
        return true;
    }

    // One command chosen at random; its name goes into `camino`.
    void paso(std::string& camino) {
        int cual = azar(17);
        // Account mode has no statement to import, delete from or balance: a ledger change, a
        // refresh or a tick instead.
        if (!GetParam().banco() && (cual == 8 || cual == 10 || cual == 11))
            cual = cual == 8 ? 4 : cual == 10 ? 5 : 0;
        auto anotar = [&](const std::string& texto) { camino += "  " + texto + "\n"; };
        switch (cual) {
            case 0:
            case 1: {
                ListaConciliacion& lista = m.lista(azar(2) == 0 ? Lado::Izquierda : Lado::Derecha);
                if (lista.cantidadMostradas() == 0) return;
                const qint64 fila = azar(static_cast<int>(lista.cantidadMostradas()));
                anotar((lista.lado() == Lado::Izquierda ? "clic izquierda ID " : "clic derecha ID ") +
                       std::to_string(lista.fila(fila).id));
                clic(lista, fila, !lista.fila(fila).marcada);
                return;
            }
            case 2:
                anotar("Comparar");
                cmdComparar(m, aviso);
                return;
            case 3:
                anotar("Aplicar");
                CmdConciliar(m);
                return;
            case 4:
            case 12: {
                const int s = 1 + azar(5) + (GetParam().banco() ? 0 : 10 * azar(2));
                const QVariant importe = importeAlAzar();
                anotar("mayor: secuencia " + std::to_string(s) + " importe " +
                       Moneda::desdeVariant(importe).textoExacto().toStdString());
                entorno.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ? WHERE SECUENCIA = ?", {importe, s});
                return;
            }
            case 5:
            case 13:
                anotar("Actualizar");
                CmdCargar_Click(m, aviso);
                return;
            case 6:
                anotar("reabrir");
                CargarConciliacion(m, aviso, false);
                RefrescarIconos(m);
                return;
            case 7: {
                const Lado lado = azar(2) == 0 ? Lado::Izquierda : Lado::Derecha;
                anotar(lado == Lado::Izquierda ? "Quitar izquierda" : "Quitar derecha");
                if (rutinas.CmdQuitar_Click(lado)) CargarConciliacion(m, aviso, lado == Lado::Derecha);
                return;
            }
            case 8: {
                if (m.Lvw2.cantidadMostradas() == 0) return;
                const qint64 fila = azar(static_cast<int>(m.Lvw2.cantidadMostradas()));
                anotar("borrar movimiento ID " + std::to_string(m.Lvw2.fila(fila).id));
                importacion::CmdBorrarManual(entorno.sesion(), m.Lvw, m.Lvw2, true, fila,
                                             [this] { CalcularTotales(m); });
                return;
            }
            case 9: {
                if (m.Lvw.cantidadMostradas() == 0) return;
                const qint64 fila = azar(static_cast<int>(m.Lvw.cantidadMostradas()));
                anotar("eliminar izquierda ID " + std::to_string(m.Lvw.fila(fila).id));
                rutinas.EliminarFila(fila);
                return;
            }
            case 10: {
                anotar("Importar borrando");
                origen.filas.clear();
                for (int k = 0, n = 1 + azar(3); k < n; ++k)
                    origen.filas.push_back({QDate(2024, 1, 15), QVariant(), "DEP", QString::number(70 + k), 0,
                                            kImportes[azar(2)], "DEPOSITO"});
                importacion::ImportacionExtracto imp{entorno.sesion(), aviso, m.Lvw, m.Lvw2, origen, *this};
                imp.cmdImportar(conc, {true, false});
                return;
            }
            case 11: {
                // The entry that balances the checked rows without a link, and its match.
                const Totales t = CalcularTotales(m);
                const auto diferencia = t.conc2.menos(t.conc);
                if (!diferencia || diferencia->esCero()) return;
                const int s = siguienteAsiento_++;
                anotar("asiento " + diferencia->textoExacto().toStdString());
                asiento(s, diferencia->abs().aVariant(),
                        diferencia->esNegativo() ? QStringLiteral("H") : QStringLiteral("D"));
                asientos::LineaDiario linea;
                {
                    Recordset rs = entorno.datos().AbrirConsulta(
                        QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE SECUENCIA = ?"), {s});
                    linea = asientos::LeerLineaDiario(rs);
                    rs.Cerrar();
                }
                const asientos::PrincipalAsiento principal{m.Lvw,
                                                           m.Lvw2,
                                                           m.importeEtiqueta(etq::lblDerImp),
                                                           m.importeEtiqueta(etq::lblIZQImp),
                                                           m.importeEtiqueta(etq::lblDifImp),
                                                           QStringLiteral("7"),
                                                           QStringLiteral("1110"),
                                                           QStringLiteral("15/03/2024"),
                                                           QStringLiteral("31/01/2024")};
                // An entry whose match was refused is not posted either.
                if (!asientos::AgregarLineaAsiento(entorno.sesion(), principal, *this, linea))
                    entorno.ejecutar("DELETE FROM MV_ASIENTOS WHERE SECUENCIA = ?", {s});
                return;
            }
            case 14: {
                // Sometimes the ledger has new lines for it (account mode: a debit and a credit).
                if (azar(2) == 0) {
                    const int s = siguienteAsiento_++;
                    anotar("mayor: nueva secuencia " + std::to_string(s));
                    asiento(s, importeAlAzar());
                    if (!GetParam().banco())
                        asiento(siguienteAsiento_++, importeAlAzar(), QStringLiteral("H"));
                }
                anotar("Cargar >>>");
                struct : ValidacionCabecera {
                    bool DatosValidos() override { return true; }
                } cabecera;
                CmdEjecutar_Click(m, cabecera, aviso);
                return;
            }
            default: {
                anotar("GRABAR");
                m.HuboError = false;
                ActualizarDatos(m);
                EXPECT_FALSE(m.HuboError) << camino;
                return;
            }
        }
    }

    importacion::ConciliacionAbierta conc;
    OrigenDeMovimientos origen;
    std::mt19937 gen_;
    int siguienteAsiento_ = 100;
};

TEST_P(MarcasGuardadas, TrasGrabarCadaFilaGuardadaEsComoSuFila) {
    // Seeds 1 to N (fewer through ODBC, whose statements cost more, and in account mode, whose
    // refresh reads both sides); TRELVADA_SECUENCIAS asks for another N, TRELVADA_SEMILLA for one
    // seed first.
    constexpr int kPasos = 24;
    const bool odbc = GetParam().motor == Motor::Odbc;
    int secuencias = GetParam().banco() ? (odbc ? 2 : 16) : (odbc ? 1 : 8);
    if (qEnvironmentVariableIsSet("TRELVADA_SECUENCIAS"))
        secuencias = qEnvironmentVariableIntValue("TRELVADA_SECUENCIAS");
    std::vector<unsigned> semillas;
    if (qEnvironmentVariableIsSet("TRELVADA_SEMILLA"))
        semillas.push_back(static_cast<unsigned>(qEnvironmentVariableIntValue("TRELVADA_SEMILLA")));
    for (int k = 1; k <= secuencias; ++k) semillas.push_back(static_cast<unsigned>(k));
    for (const unsigned semilla : semillas) {
        gen_.seed(semilla);
        std::string camino = "semilla " + std::to_string(semilla) + " (TRELVADA_SEMILLA):\n";
        empezar();
        for (int k = 0; k < kPasos; ++k) {
            paso(camino);
            if (camino.ends_with("GRABAR\n") && !comoLasListas(camino)) return;
        }
        camino += "  GRABAR\n";
        m.HuboError = false;
        ActualizarDatos(m);
        ASSERT_FALSE(m.HuboError) << camino;
        if (!comoLasListas(camino)) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, MarcasGuardadas,
                         ::testing::Values(Caso{Motor::Embebido, "BCO"}, Caso{Motor::Odbc, "BCO"},
                                           Caso{Motor::Embebido, "CTA"}, Caso{Motor::Odbc, "CTA"}),
                         [](const auto& info) {
                             return std::string(info.param.motor == Motor::Embebido ? "Embebido" : "Odbc") +
                                    info.param.modo;
                         });

}  // namespace
}  // namespace trelvada::conciliacion
