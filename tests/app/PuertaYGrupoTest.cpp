// Roads to a reconciliation and to a new group the other tests do not walk: an administrator's
// take-over agreed to and then left, a held number released by its owner, a new number held but not
// loaded, a finalized one left for a new one, another account for a new number in account mode, and
// a group after one accepted without a partner.
#include "CadaComando.h"
#include "reconciliation/matching/Mensajes.h"

namespace trelvada::prueba {
namespace {

const QString kNumero = QStringLiteral("IdConciliacion");
const QString kCuenta = QStringLiteral("CUENTA");

AlmacenConciliacion::CabeceraNueva cabeceraDe(const QString& numero, const QString& tipo,
                                              const QString& cuenta) {
    AlmacenConciliacion::CabeceraNueva c;
    c.numero = ClsUtilidades::CodigoAncho(numero, 15);
    c.tipo = tipo;
    c.cuenta = cuenta;
    c.fecha = QDate(2024, 1, 31);
    c.fechaDesde = c.fechaDesde2 = QDate(2024, 1, 1);
    c.fechaHasta = c.fechaHasta2 = QDate(2024, 1, 31);
    return c;
}

class PuertaDelNumero : public CadaComando {
  protected:
    PuertaDelNumero() : CadaComando(QString()) {}

    // The number box given `texto` and Enter, as a box greyed while one is open takes it.
    void enterEnNumero(const QString& texto) {
        m.TxtFields.fijarTexto(kNumero, texto);
        v.controlador.CajaAceptada(m.TxtFields.IndiceCampo(kNumero));
        QCoreApplication::processEvents();
    }
    // Whether `usuario`, on another workstation, holds number `numero` (taking it finds no one else).
    bool loTiene(const QString& usuario, const QString& numero) {
        bool suyo = false;
        enOtraEstacion(usuario, [&](core::Sesion& otra) {
            suyo = AlmacenConciliacion(otra).tomarBloqueo(numero).isEmpty();
        });
        return suyo;
    }
};

// An administrator agrees to take number 2 over from LUIS while number 1 is open, then keeps 1
// ("Cancelar" at its unsaved work); 1 is let go with CANCELAR. By then PEDRO holds 2. Number 2 with
// Enter asks the administrator again (PEDRO named), and the answer "No" leaves it to PEDRO.
// Broken: the earlier agreement is still held, and 2 is taken from PEDRO without a question.
TEST_F(PuertaDelNumero, UnaTomaAceptadaYDejadaNoValeParaDespues) {
    e.ejecutar("UPDATE TA_USUARIOS SET Administrador = 1 WHERE Nombre = 'ana'");
    reconciliacionAbierta();
    AlmacenConciliacion(e.sesion())
        .grabarCabecera(cabeceraDe(QStringLiteral("2"), m.ModoConciliacion, cuenta()), false);
    enOtraEstacion(QStringLiteral("LUIS"),
                   [](core::Sesion& otra) { AlmacenConciliacion(otra).tomarBloqueo(QStringLiteral("2")); });

    e.dialogos.porTexto = [](const QString&, int estiloMsg) -> std::optional<int> {
        if ((estiloMsg & 7) == estilo::kSiNoCancelar) return respuesta::kCancelar;
        if ((estiloMsg & 7) == estilo::kSiNo) return respuesta::kSi;
        return std::nullopt;
    };
    enterEnNumero(QStringLiteral("2"));
    ASSERT_TRUE(m.Abierta.has_value());
    ASSERT_EQ(m.Abierta->numero, QStringLiteral("1")) << e.dialogos.textos().join(" | ").toStdString();
    ASSERT_TRUE(loTiene(QStringLiteral("LUIS"), QStringLiteral("2")));

    e.dialogos.porTexto = [](const QString&, int estiloMsg) -> std::optional<int> {
        if ((estiloMsg & 7) == estilo::kSiNoCancelar) return respuesta::kNo;
        return std::nullopt;
    };
    barra1(BotonUtilVox::Cancelar);
    ASSERT_FALSE(m.Abierta.has_value());
    enOtraEstacion(QStringLiteral("LUIS"),
                   [](core::Sesion& otra) { AlmacenConciliacion(otra).liberarBloqueo(QStringLiteral("2")); });
    ASSERT_TRUE(loTiene(QStringLiteral("PEDRO"), QStringLiteral("2")));

    e.dialogos.limpiar();
    e.dialogos.porTexto = [](const QString&, int estiloMsg) -> std::optional<int> {
        if ((estiloMsg & 7) == estilo::kSiNo) return respuesta::kNo;
        return std::nullopt;
    };
    enterEnNumero(QStringLiteral("2"));
    const QString pedro = ClsEquipo::NombreEquipo() + QStringLiteral("|PEDRO");
    EXPECT_TRUE(e.dialogos.textos().contains(conciliacion::mensajes::bloqueoForzable(pedro)))
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_FALSE(m.Abierta.has_value());
    EXPECT_TRUE(loTiene(QStringLiteral("PEDRO"), QStringLiteral("2")));
}

// A number another workstation holds is refused by name; once the owner lets it go, the same
// number with Enter opens.
TEST_F(PuertaDelNumero, LaQueOtraSoltoSeAbreDespues) {
    empresaDelModo();
    AlmacenConciliacion(e.sesion())
        .grabarCabecera(cabeceraDe(QStringLiteral("4"), m.ModoConciliacion, cuenta()), false);
    enOtraEstacion(QStringLiteral("LUIS"),
                   [](core::Sesion& otra) { AlmacenConciliacion(otra).tomarBloqueo(QStringLiteral("4")); });
    enterEnNumero(QStringLiteral("4"));
    EXPECT_FALSE(m.Abierta.has_value());
    EXPECT_TRUE(e.dialogos.textos().contains(conciliacion::mensajes::bloqueo(administrador())))
        << e.dialogos.textos().join(" | ").toStdString();
    enOtraEstacion(QStringLiteral("LUIS"),
                   [](core::Sesion& otra) { AlmacenConciliacion(otra).liberarBloqueo(QStringLiteral("4")); });
    e.dialogos.limpiar();
    tipear(kNumero, QStringLiteral("4"));
    ASSERT_TRUE(m.Abierta.has_value()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(m.Abierta->numero, QStringLiteral("4"));
    EXPECT_FALSE(m.SoloLectura);
    EXPECT_FALSE(loTiene(QStringLiteral("LUIS"), QStringLiteral("4")));
}

// A new number held with its account, not loaded yet; the number box given a stored number without
// Enter. "Cargar >>>" loads the number the window holds: its header and lines are stored, and the
// other number gets nothing.
TEST_F(PuertaDelNumero, LaNuevaSinCargarCargaLaSuyaAunqueLaCajaDigaOtra) {
    empresaDelModo();
    AlmacenConciliacion(e.sesion())
        .grabarCabecera(cabeceraDe(QStringLiteral("1"), m.ModoConciliacion, cuenta()), false);
    tipear(kNumero, QStringLiteral("5"));
    tipear(kCuenta, cuenta());
    tipear(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"));
    tipear(QStringLiteral("FechaH"), QStringLiteral("31/01/2024"));
    m.TxtFields.fijarTexto(kNumero, QStringLiteral("1"));
    clic(ctl::CmdEjecutar);
    ASSERT_TRUE(m.Abierta.has_value());
    EXPECT_EQ(m.Abierta->numero, QStringLiteral("5"));
    const auto filas = [this](const char* n) {
        return e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("IDCONCILIACION = ?"),
                        {ClsUtilidades::CodigoAncho(QString::fromLatin1(n), 15)});
    };
    EXPECT_GT(filas("5"), 0) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(filas("1"), 0);
}

// A finalized number opened read-only, then a new number typed with Enter and its account: the
// window leaves the finalized one (no lock of this user left on it) and holds the new one, editable;
// its first load stores it.
TEST_F(PuertaDelNumero, TrasUnaFinalizadaOtraNuevaSeEdita) {
    empresaDelModo();
    AlmacenConciliacion(e.sesion())
        .grabarCabecera(cabeceraDe(QStringLiteral("2"), m.ModoConciliacion, cuenta()), false);
    e.ejecutar("UPDATE MV_CONCILIACION_CAB SET Finalizada = 1 WHERE TRIM(IdConciliacion) = '2'");
    tipear(kNumero, QStringLiteral("2"));
    ASSERT_TRUE(m.Abierta.has_value());
    ASSERT_TRUE(m.SoloLectura);
    enterEnNumero(QStringLiteral("9"));
    EXPECT_FALSE(m.HuboError) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_FALSE(m.SoloLectura);
    EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC = 'TRVD' AND NUMERO = ?"),
                       {NumeroBloqueo(QStringLiteral("2"))}),
              0);
    tipear(kCuenta, cuenta());
    tipear(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"));
    tipear(QStringLiteral("FechaH"), QStringLiteral("31/01/2024"));
    ASSERT_TRUE(m.Abierta.has_value());
    EXPECT_EQ(m.Abierta->numero, QStringLiteral("9"));
    clic(ctl::CmdEjecutar);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_CAB"),
                       QStringLiteral("IdConciliacion = ? AND Finalizada = 0"),
                       {ClsUtilidades::CodigoAncho(QStringLiteral("9"), 15)}),
              1)
        << e.dialogos.textos().join(" | ").toStdString();
}

class CuentaDeUnaNueva : public CadaComando {
  protected:
    CuentaDeUnaNueva() : CadaComando(QStringLiteral("CTA")) {}
};

// Account mode: 2110 has reconciliation 1 up to 31/01, so a new number for 2110 starts its second
// period on 01/02 with that box greyed. The new number taken for 2120 instead (nothing stored yet),
// which no reconciliation fixes: its second period's start is the person's to type, as when 2120 is
// given first. Broken: the box stays greyed on 2110's date.
TEST_F(CuentaDeUnaNueva, OtraCuentaNoHeredaElSegundoPeriodo) {
    empresaDelModo();
    e.ejecutar(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, MedioDePago, TipoVista) VALUES ('2120', "
        "'Acreedores', 0, 'DB', NULL)");
    AlmacenConciliacion(e.sesion())
        .grabarCabecera(cabeceraDe(QStringLiteral("1"), m.ModoConciliacion, cuenta()), false);
    tipear(kNumero, QStringLiteral("2"));
    tipear(kCuenta, cuenta());
    ASSERT_EQ(m.TxtFields.texto(QStringLiteral("FechaD2")), QStringLiteral("01/02/2024"));
    ASSERT_FALSE(m.TxtFields.habilitada(QStringLiteral("FechaD2")));
    tipear(kCuenta, QStringLiteral("2120"));
    ASSERT_TRUE(m.Abierta.has_value());
    ASSERT_EQ(m.Abierta->cuenta, QStringLiteral("2120"));
    EXPECT_TRUE(m.TxtFields.habilitada(QStringLiteral("FechaD2")))
        << m.TxtFields.texto(QStringLiteral("FechaD2")).toStdString();
}

class GrupoNuevo : public CaminoConciliacion {
  protected:
    GrupoNuevo() : CaminoConciliacion(QStringLiteral("BCO")) {
        cuentasDeLaEmpresa();
        asiento(QStringLiteral("1110"), "2024-01-10", "D", "100.00", 1);
    }
    void cargar() {
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), QStringLiteral("1110"),
                       {QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")});
        clic(ctl::CmdEjecutar);
    }
};

// A movement of 0.04 ticked alone and applied: within the tolerance, it is accepted with no
// partner, and stays ticked without a link. Still ticked without a link, it is one of the rows the
// next "Aplicar" joins: a pair 0.03 apart then makes a group 0.07 apart, refused, and joins once the
// 0.04 is unticked. Saved and opened again in between, the movement without a partner loads
// unticked, and the pair joins at once.
class GrupoTrasUnoSinPareja : public GrupoNuevo, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Reabierta, GrupoTrasUnoSinPareja, ::testing::Bool(), [](const auto& i) {
    return i.param ? std::string("Reabierta") : std::string("SinGrabar");
});

TEST_P(GrupoTrasUnoSinPareja, ElQueQuedoSinParejaEntraEnElGrupoSiguiente) {
    cargar();
    movimientoGuardado("100.03");
    movimientoGuardado("0.04");
    CargarConciliacion(m, aviso, true);
    const qint64 suelto = por(derecha(), "0.04").id;
    marcar(Lado::Derecha, suelto);
    clic(ctl::CmdConciliar);
    ASSERT_EQ(por(derecha(), "0.04").conciliado, 1) << e.dialogos.textos().join(" | ").toStdString();
    if (GetParam()) {
        barra1(BotonUtilVox::Grabar);
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    }

    e.dialogos.limpiar();
    const qint64 izq = por(izquierda(), "100.00").id, der = por(derecha(), "100.03").id;
    marcar(Lado::Izquierda, izq);
    marcar(Lado::Derecha, der);
    clic(ctl::CmdConciliar);
    if (!GetParam()) {
        EXPECT_EQ(e.dialogos.textos(), QStringList{conciliacion::mensajes::kTotalesNoCoinciden});
        EXPECT_EQ(por(izquierda(), "100.00").vinculo, QString());
        ListaConciliacion& l = m.lista(Lado::Derecha);
        l.setData(l.index(static_cast<int>(fila(l, suelto)), 0), Qt::Unchecked, Qt::CheckStateRole);
        CalcularTotales(m);
        clic(ctl::CmdConciliar);
    }
    EXPECT_EQ(por(izquierda(), "100.00").vinculo, vinculo({der}))
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(por(derecha(), "100.03").vinculo, vinculo({izq}));
}

}  // namespace
}  // namespace trelvada::prueba
