#pragma once

// The program's reconciliation window (offscreen), driven as the person drives it: boxes typed and
// confirmed with Enter, buttons and toolbar commands clicked, scripted answers.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <vector>

#include "Demo.h"
#include "app/VentanaDePrueba.h"
#include "entries/AsientoDiferencia.h"
#include "entries/ModeloFrmConciliacion.h"
#include "platform/ClsUtilidades.h"
#include "platform/DialogosGuionados.h"
#include "platform/forms/ClsControlesQt.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/Mensajes.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "reconciliation/window/ReporteTestigo.h"
#include "session/Dll_Display.h"
#include "support/Entorno.h"

namespace trelvada::prueba {

using namespace trelvada::conciliacion;

// One stored row of either side, as the checks read it back.
struct FilaGuardadaE2E {
    qint64 id = 0;
    QString importe;  // two decimals, "C" locale
    int conciliado = 0;
    QString vinculo;  // CONCILIADOCON / CONCILIA
};

class CaminoConciliacion : public ::testing::Test {
  protected:
    // The company: the few rows each road adds to, or the demo company the program's builder writes.
    enum class Empresa { Prueba, Demo };

    // `hoy`: the test's clock, when the road needs another day than the fixture's.
    explicit CaminoConciliacion(const QString& modo, Empresa cual = Empresa::Prueba, const QDate& hoy = {})
        : v(e.sesion(), aviso), m(v.modelo), testigos(v.testigos) {
        if (hoy.isValid()) e.reloj.fijar(QDateTime(hoy, QTime(10, 30)));
        auto& s = e.sesion();
        s.ParametroAdicional = modo;
        s.UsuarioActual = QStringLiteral("ana");
        s.CajaActual = QStringLiteral("1");
        s.CantidadDecimales = QStringLiteral("2");
        aviso.intervaloMs = 0;
        if (cual == Empresa::Demo)
            demo();
        else
            empresa();
        v.alAsiento = [this](asientos::ModeloFrmConciliacion& ventana) { ventanaAsiento(ventana); };
        v.ventana.resize(1366, 768);
        v.Cargar();
        v.ventana.show();
        QCoreApplication::processEvents();
    }

    // The suite's rows every reconciliation needs: the balancing entry's voucher type and
    // talonario, the operating dates, the fiscal period and the user's business unit.
    void empresa() {
        e.ejecutar(
            "INSERT INTO VT_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA) VALUES ('CBCR', 'Credito bancario', "
            "'Contable')");
        e.ejecutar(
            "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, Externo, Sistema, X_SUC_DEFAULT, X_ULTIMO_NRO, "
            "X_NRO_DESDE, X_NRO_HASTA, A_SUC_DEFAULT, Letras) VALUES ('CBCR', 1, NULL, 'Contable', 1, 100, "
            "1, 99999999, 1, 'X')");
        for (const auto& [clave, valor] :
             {std::pair{"FECHAOPERDESDE", "01/01/2024"}, std::pair{"FECHAOPERHASTA", "31/12/2024"},
              std::pair{"EQU_CYB_CreditoCaja", "CBCR"}, std::pair{"ToleranciaRedondeo", "0.05"}})
            e.ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', ?, ?)",
                       {QString::fromLatin1(clave), QString::fromLatin1(valor)});
        e.ejecutar(
            "INSERT INTO MV_EJERCICIOS (Periodo, [FECHA DESDE], [FECHA HASTA]) VALUES (5, '2024-01-01', "
            "'2024-12-31')");
        e.ejecutar("INSERT INTO TA_USUARIOS (Nombre, UNegocio) VALUES ('ana', '   1')");
        e.ejecutar("INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('   1', 'Casa central')");
    }

    // The demo company of the README, written by the program's own demo builder (its month is the
    // one before the test's clock), in place of the test's database; its statements in a folder of
    // their own, as scripts/demo keeps them.
    void demo() {
        const QString base = e.ruta(QStringLiteral("demo.db"));
        ASSERT_EQ(demo::CrearDemo(base, e.ruta(QStringLiteral("extractos")), e.reloj.hoy(), &archivosDemo),
                  QString());
        e.datos().Desconectar();
        e.datos().NombreBase = base;
        ASSERT_TRUE(e.datos().Conectar());
        e.sesion().UsuarioActual = QStringLiteral("DEMO");
        cuentaContra = QStringLiteral("52105");
    }

    // --- The person

    // Types a box as a person does (its text replaced keystroke by keystroke) and presses Enter.
    void tipear(const QString& campo, const QString& texto) {
        const int i = m.TxtFields.IndiceCampo(campo);
        ASSERT_GE(i, 0) << campo.toStdString();
        auto* caja = qobject_cast<QLineEdit*>(v.ventana.cajas()->caja(i));
        ASSERT_NE(caja, nullptr);
        ASSERT_TRUE(caja->isEnabled()) << campo.toStdString();
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
        ASSERT_FALSE(m.HuboError) << campo.toStdString() << ": "
                                  << e.dialogos.textos().join(" | ").toStdString();
    }
    // The header typed box by box in the window's order: number, date, account, then the period's
    // "Desde" and "Hasta" (two more, the right side's, in account mode).
    void tipearCabecera(const QString& numero, const QString& fecha, const QString& cuenta,
                        const QStringList& periodo) {
        tipear(QStringLiteral("IdConciliacion"), numero);
        tipear(QStringLiteral("Fecha"), fecha);
        tipear(QStringLiteral("CUENTA"), cuenta);
        static const char* const cajas[] = {"FechaD", "FechaH", "FechaD2", "FechaH2"};
        for (qsizetype i = 0; i < periodo.size() && i < 4; ++i)
            tipear(QString::fromLatin1(cajas[i]), periodo[i]);
    }
    // A click on a button or check box of the window.
    void clic(const QString& control) {
        auto* b = qobject_cast<QAbstractButton*>(v.ventana.widget(control));
        ASSERT_NE(b, nullptr) << control.toStdString();
        ASSERT_TRUE(b->isEnabled()) << control.toStdString();
        b->click();
        QCoreApplication::processEvents();
    }
    // A press on a standard button of the first toolbar (only while it is enabled).
    void barra1(BotonUtilVox boton) {
        ASSERT_TRUE(m.UtilVox1.habilitado(boton)) << UtilVoxEstado::comando(boton).toStdString();
        m.UtilVox1.Presionar(boton);
    }
    // A press on a button of the second toolbar, found by its caption.
    void barra2(const char* caption) {
        for (const BotonPropio& b : m.UtilVox2.botones())
            if (b.caption == QLatin1String(caption)) return m.UtilVox2.PresionarPropio(b.clave);
        ADD_FAILURE() << "sin boton " << caption;
    }

    // "Finalizar" answered "Sí" to both of its questions; the header of the window's number is then
    // stored as finalized.
    void finalizarConSi() {
        e.dialogos.responder(respuesta::kSi);
        e.dialogos.responder(respuesta::kSi);
        barra2("Finalizar");
        EXPECT_EQ(e.valor("SELECT Finalizada FROM MV_CONCILIACION_CAB WHERE Idconciliacion = ?", {numero()})
                      .toInt(),
                  1);
    }

    // Ticks the row with stored ID `id` as the person does (the check event of the list), then the
    // totals as the window shows them.
    void marcar(Lado lado, qint64 id) { clicEnLaCasilla(lado, id, Qt::Checked); }
    // The same for an untick.
    void desmarcar(Lado lado, qint64 id) { clicEnLaCasilla(lado, id, Qt::Unchecked); }
    void clicEnLaCasilla(Lado lado, qint64 id, Qt::CheckState estado) {
        ListaConciliacion& l = m.lista(lado);
        const qint64 f = fila(l, id);
        ASSERT_GE(f, 0) << "sin fila con ID " << id;
        // The person clicks the row ("Cargar Asiento" acts on the selected one), then its box.
        v.seleccionar(lado, f);
        l.setData(l.index(static_cast<int>(f), 0), estado, Qt::CheckStateRole);
        CalcularTotales(m);
    }

    // The balancing-entry window: the contra account typed, then F2.
    void ventanaAsiento(asientos::ModeloFrmConciliacion& v) {
        importeAsiento = v.TxtFields.texto(asientos::ModeloFrmConciliacion::kImporte);
        v.TxtFields.fijarTexto(asientos::ModeloFrmConciliacion::kCuentaContra, cuentaContra);
        v.EjecutarAccion(QStringLiteral("GRABAR"));
    }

    // A bank statement of the window's reconciliation ("yyyy-mm-dd" dates, whole amounts), stored
    // as an import stores it, and the right list reloaded.
    void extractoGuardado(std::initializer_list<std::pair<const char*, int>> movimientos) {
        for (const auto& [fecha, importe] : movimientos)
            e.ejecutar(
                "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, Importe, "
                "Concepto, CONCILIADO) VALUES (?, ?, 'DEP', '1', ?, 'MOV', 0)",
                {numero(), QString::fromLatin1(fecha), Moneda::desdeEntero(importe).aVariant()});
        CargarConciliacion(m, aviso, true);
    }

    // A statement movement of 31/01/2024 with `importe` ("-12.50"), stored as an import stores it;
    // the right list is not reloaded.
    void movimientoGuardado(const char* importe) {
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, Importe, Concepto, "
            "CONCILIADO) VALUES (?, '2024-01-31', 'DEP', '1', ?, 'MOV', 0)",
            {numero(), Moneda::desdeTexto(QString::fromLatin1(importe)).aVariant()});
    }

    // --- Reading back

    static qint64 fila(const ListaConciliacion& l, qint64 id) {
        for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
            if (l.id(i) == id) return i;
        return -1;
    }
    bool marcada(Lado lado, qint64 id) {
        const qint64 f = fila(m.lista(lado), id);
        return f >= 0 && m.lista(lado).fila(f).marcada;
    }

    std::vector<FilaGuardadaE2E> guardadas(const char* tabla, const char* vinculo) {
        std::vector<FilaGuardadaE2E> r;
        Recordset rs = e.datos().AbrirConsulta(
            QStringLiteral("SELECT ID, IMPORTE, CONCILIADO, %1 FROM %2 WHERE IDCONCILIACION = ? ORDER BY ID")
                .arg(QLatin1String(vinculo), QLatin1String(tabla)),
            {numero()});
        for (; !rs.Eof(); rs.MoveNext())
            r.push_back({rs.Campo(0).toLongLong(), Moneda::desdeVariant(rs.Campo(1)).textoPlano(2),
                         rs.Campo(2).toInt(), rs.Texto(QLatin1String(vinculo))});
        return r;
    }
    std::vector<FilaGuardadaE2E> izquierda() { return guardadas("MV_CONCILIACION", "CONCILIADOCON"); }
    std::vector<FilaGuardadaE2E> derecha() { return guardadas("MV_CONCILIACION_AUX", "CONCILIA"); }
    // The stored row of a side by its amount (unique in these fixtures).
    FilaGuardadaE2E por(const std::vector<FilaGuardadaE2E>& filas, const char* importe) {
        for (const auto& f : filas)
            if (f.importe == QLatin1String(importe)) return f;
        ADD_FAILURE() << "sin fila guardada de " << importe;
        return {};
    }
    static QString vinculo(const std::vector<qint64>& ids) {
        QString t = QStringLiteral("|");
        for (qint64 id : ids) t += QString::number(id) + QLatin1Char('|');
        return t;
    }
    // The link rows as "left>right" pairs.
    QStringList pares() {
        QStringList r;
        Recordset rs = e.datos().AbrirConsulta(QStringLiteral(
            "SELECT IdCpte, IdCpteAux FROM MV_CONCILIACION_Cpte_AUX ORDER BY IdCpte, IdCpteAux"));
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1>%2").arg(rs.Campo(0).toLongLong()).arg(rs.Campo(1).toLongLong());
        return r;
    }
    QString numero() const { return ClsUtilidades::CodigoAncho(numeroTexto, 15); }
    qint64 bloqueos() { return e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC = 'TRVD'")); }

    // `hacer` as user `usuario` on a second workstation's connection to the same database.
    void enOtraEstacion(const QString& usuario, const std::function<void(core::Sesion&)>& hacer) {
        DialogosGuionados dialogos;
        core::Sesion otra(dialogos, e.reloj, e.escritorio);
        otra.datos.NombreServidor = QStringLiteral("sqlite");
        otra.datos.NombreBase = e.archivoBase();
        ASSERT_TRUE(otra.datos.Conectar());
        otra.UsuarioActual = usuario;
        hacer(otra);
    }
    // The administrator LUIS takes the number over from a second workstation.
    void tomaDelAdministrador(const QString& numero = QStringLiteral("1")) {
        enOtraEstacion(QStringLiteral("LUIS"),
                       [&](core::Sesion& otra) { AlmacenConciliacion(otra).forzarBloqueo(numero); });
    }

    // The window tests' company accounts: a bank account with its DATANET bank code, a suppliers'
    // account and a bank-expenses account.
    void cuentasDeLaEmpresa() {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista, "
            "CodTarjeta_ConcAuto) VALUES ('1110', NULL, 'Banco Prueba', 0, 'DB', 'BC', '01702'), "
            "('2110', NULL, 'Proveedores', 0, 'DB', NULL, NULL), "
            "('4101', NULL, 'Gastos bancarios', 0, NULL, NULL, NULL)");
    }

    // A journal line of the test's account.
    void asiento(const QString& cuenta, const char* fecha, const char* dh, const char* importe, int nro,
                 const char* tc = "RC") {
        e.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], "
            "IMPORTE, Detalle, NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, "
            "TIPO_REG, UNEGOCIO, conciliado) VALUES (?, ?, ?, ?, '0001', ?, 'X', ?, ?, ?, ?, 1, 1, ?, 5, "
            "'A', "
            "'   1', 0)",
            {cuenta, QString::fromLatin1(fecha), QString::fromLatin1(fecha), QString::fromLatin1(tc),
             QStringLiteral("%1").arg(nro, 8, 10, QLatin1Char('0')), QString::fromLatin1(dh),
             Moneda::parsear(QString::fromLatin1(importe), QLatin1Char('.'), QChar())->aVariant(),
             QStringLiteral("Linea %1").arg(nro), QStringLiteral("0017-%1").arg(1000 + nro), nro});
    }

    EntornoPrueba e;
    sesion::Dll_Display aviso;
    VentanaDePrueba v;
    ModeloTrelvada& m;
    std::vector<DatosTestigo>& testigos;
    QString importeAsiento;
    QString cuentaContra = QStringLiteral("4101");  // of the balancing entry
    QString numeroTexto = QStringLiteral("1");
    demo::ArchivosDemo archivosDemo;
};

// One movement line of a DATANET statement file (fixed positions); a negative amount is a debit.
inline QByteArray lineaDatanet(const char* codigo, const QDate& fecha, qint64 centavos, const char* cpte,
                               const char* concepto) {
    QString l = QStringLiteral("M") + QString::fromLatin1(codigo).leftJustified(5);
    l += fecha.toString(QStringLiteral("yyyyMMdd")) + fecha.toString(QStringLiteral("yyyyMMdd"));
    l += centavos < 0 ? QStringLiteral("D") : QStringLiteral("C");
    l += QStringLiteral("%1").arg(centavos < 0 ? -centavos : centavos, 17, 10, QLatin1Char('0'));
    l += QString::fromLatin1(cpte).leftJustified(12) + QStringLiteral("DEP") + QString(11, QLatin1Char(' '));
    l += QString::fromLatin1(concepto).leftJustified(25);
    return l.leftJustified(130).toLatin1() + "\r\n";
}

}  // namespace trelvada::prueba
