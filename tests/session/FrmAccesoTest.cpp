#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/Mensajes.h"
#include "session/AccesoModelo.h"
#include "session/CredencialesBase.h"
#include "session/Mensajes.h"
#include "session/forms/frmAcceso.h"
#include "support/Entorno.h"

namespace trelvada::sesion {
namespace {

using C = ControlAcceso;

QByteArray leerBytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

class Acceso : public ::testing::Test {
  protected:
    void SetUp() override { QDir().mkpath(env.ruta(QStringLiteral("programa"))); }
    QString rutaLista() const { return env.ruta(QStringLiteral("programa/BASES.TXT")); }
    void escribirLista(const QByteArray& bytes) {
        QDir().mkpath(env.ruta(QStringLiteral("programa")));
        QFile f(rutaLista());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    std::unique_ptr<AccesoModelo> modelo(OpcionesAcceso opciones = {}) {
        auto m =
            std::make_unique<AccesoModelo>(env.sesion(), RegistroBases(rutaLista()), std::move(opciones));
        m->Cargar();
        return m;
    }
    // The typed connection for the test database (the embedded engine).
    void teclearBasePrueba(AccesoModelo& m) {
        m.fijarTexto(C::TxtDbName, env.archivoBase());
        m.fijarTexto(C::TxtServidor, QStringLiteral("sqlite"));
    }
    QString nombreBasePrueba() const { return env.archivoBase().toUpper() + QStringLiteral(" / SQLITE"); }

    prueba::EntornoPrueba env;
};

// The load selects the first entry: host and port apart, user and password cleared, the user box
// then showing its hint.
TEST_F(Acceso, CargaSeleccionaLaPrimeraYSeparaElPuerto) {
    escribirLista("EMPRESA / SRV1,empresa,sa,,srv1\\inst:1500\r\nOTRA / SRV2,otra,sa,,srv2\r\n");
    auto m = modelo();
    EXPECT_EQ(m->lista(), (QStringList{QStringLiteral("EMPRESA / SRV1"), QStringLiteral("OTRA / SRV2")}));
    EXPECT_EQ(m->seleccion(), 0);
    EXPECT_EQ(m->texto(C::TxtServidor), QStringLiteral("SRV1\\INST"));
    EXPECT_EQ(m->texto(C::TxtDbName), QStringLiteral("empresa"));
    EXPECT_EQ(m->texto(C::TxtPuerto), QStringLiteral("1500"));
    EXPECT_EQ(m->texto(C::TxtUserId), QString());  // the box shows its hint, empty
    EXPECT_EQ(m->texto(C::TxtUserPassword), QString());
    EXPECT_EQ(env.dialogos.registros().size(), 0);
}

// The port of an earlier selection stays for an entry without one.
TEST_F(Acceso, ElPuertoDeUnaSeleccionAnteriorSeConserva) {
    escribirLista("A / H1,a,u,,h1:2000\r\nB / H2,b,u,,h2\r\nC / H3,c,u,,h3:3000\r\n");
    auto m = modelo();
    m->Seleccionar(1);
    EXPECT_EQ(m->texto(C::TxtServidor), QStringLiteral("h2"));
    EXPECT_EQ(m->texto(C::TxtPuerto), QStringLiteral("2000"));
    m->Seleccionar(2);
    EXPECT_EQ(m->texto(C::TxtPuerto), QStringLiteral("3000"));
    EXPECT_EQ(m->texto(C::TxtServidor), QStringLiteral("H3"));
}

// A double click fills the boxes and connects with an empty user and password.
TEST_F(Acceso, DobleClicConectaConCredencialesVacias) {
    escribirLista("A / H1,a,u,,h1\r\nB / H2,b,u,,h2\r\n");
    auto m = modelo();
    m->fijarTexto(C::TxtUserId, QStringLiteral("ANA"));
    m->fijarTexto(C::TxtUserPassword, QStringLiteral("secreta"));
    int ocultada = 0;
    QObject::connect(m.get(), &AccesoModelo::ocultar, [&] { ++ocultada; });

    m->DobleClic(1);

    EXPECT_TRUE(m->Aceptar);
    EXPECT_EQ(ocultada, 1);
    EXPECT_EQ(env.sesion().UsuarioActual, QString());
    EXPECT_EQ(env.sesion().ClaveUsuario, QString());
    EXPECT_EQ(m->texto(C::TxtDbName), QStringLiteral("b"));
    EXPECT_EQ(m->texto(C::TxtServidor), QStringLiteral("h2"));
}

// "Conectar" hands back what the boxes hold; a hint is never a value.
TEST_F(Acceso, ConectarPasaElTextoDeLasCajasYNuncaUnaSugerencia) {
    escribirLista("A / H1,a,u,,h1\r\n");
    auto m = modelo();
    m->fijarTexto(C::TxtUserPassword, QStringLiteral("clave"));
    m->Conectar();
    EXPECT_EQ(env.sesion().UsuarioActual, QString());
    EXPECT_EQ(env.sesion().ClaveUsuario, QStringLiteral("clave"));
}

// An emptied box is empty again and shows its hint in grey.
TEST_F(Acceso, LasCajasVaciasMuestranSuSugerenciaSinTomarlaComoValor) {
    auto m = modelo();
    m->fijarTexto(C::TxtDbName, QStringLiteral("x"));
    m->fijarTexto(C::TxtDbName, QStringLiteral("  "));
    EXPECT_EQ(m->texto(C::TxtDbName), QString());
    EXPECT_EQ(m->colorTexto(C::TxtDbName), m->colorTexto(C::TxtServidor));
    m->fijarTexto(C::TxtUserId, QStringLiteral("Ingrese el usuario"));  // the hint typed as text
    m->FocoRecibido(C::TxtUserId);
    EXPECT_EQ(m->texto(C::TxtUserId), QString());
    frmAcceso ventana(env.sesion());
    EXPECT_EQ(ventana.TxtUserId->placeholderText(), QStringLiteral("Ingrese el usuario"));
    EXPECT_TRUE(ventana.TxtUserId->text().isEmpty());
}

TEST_F(Acceso, EnterPasaDeCajaEnCajaHastaConectar) {
    auto m = modelo();
    EXPECT_EQ(m->Enter(C::TxtUserId), C::TxtUserPassword);
    EXPECT_EQ(m->Enter(C::TxtUserPassword), C::TxtDbName);
    EXPECT_EQ(m->Enter(C::TxtDbName), C::TxtServidor);
    EXPECT_EQ(m->Enter(C::TxtServidor), C::bcAceptar);
    EXPECT_EQ(m->Enter(C::TxtPuerto), std::nullopt);
}

struct CasoRegistro {
    const char* nombre;
    const char* inicial;  // nullptr: no list file
    const char* antes;    // what precedes the new record in the file
};

class Registro : public Acceso, public ::testing::WithParamInterface<CasoRegistro> {};

// The typed connection is tested, appended with the configured sign-in and an empty password
// field, the registration tool is started, the main connection closed and the list refilled.
TEST_P(Registro, RegistraLaConexionProbada) {
    const auto& c = GetParam();
    if (c.inicial) escribirLista(c.inicial);
    CredencialesBase::Grabar(env.archivoBase(), {QStringLiteral("lector"), QStringLiteral("NoVaAlArchivo")});
    QFile herramienta(env.ruta(QStringLiteral("programa/registrar")));
    ASSERT_TRUE(herramienta.open(QIODevice::WriteOnly));
    herramienta.close();
    auto m = modelo({QStringLiteral("registrar"), {}});
    teclearBasePrueba(*m);
    m->fijarTexto(C::TxtPuerto, QStringLiteral("0"));

    m->Registrar();

    EXPECT_EQ(env.dialogos.registros().size(), 0)
        << env.dialogos.textos().join(QLatin1Char('|')).toStdString();
    const QByteArray registro =
        (nombreBasePrueba() + QLatin1Char(',') + env.archivoBase() + QStringLiteral(",lector,,sqlite\r\n"))
            .toLatin1();
    EXPECT_EQ(leerBytes(rutaLista()), QByteArray(c.antes) + registro);
    EXPECT_FALSE(leerBytes(rutaLista()).contains("NoVaAlArchivo"));
    EXPECT_EQ(m->ultimoPuerto(), QStringLiteral("1433"));
    EXPECT_FALSE(env.datos().EstaConectado());
    EXPECT_EQ(m->lista().last(), nombreBasePrueba());
    ASSERT_EQ(env.escritorio.inicios.size(), 1);
    EXPECT_EQ(env.escritorio.inicios[0].programa, env.ruta(QStringLiteral("programa/registrar")));
    EXPECT_EQ(env.escritorio.inicios[0].argumentos,
              QStringList{QStringLiteral("Server=sqlite;DB=") + env.archivoBase() + QLatin1Char(';')});
}

INSTANTIATE_TEST_SUITE_P(Casos, Registro,
                         ::testing::Values(CasoRegistro{"archivoInexistente", nullptr, ""},
                                           CasoRegistro{"archivoVacio", "", ""},
                                           CasoRegistro{"sinTerminar", "A / H1,a,u,,h1", "A / H1,a,u,,h1\r"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A name already registered with a server is refused; the check reads the look-up of this name,
// not the server that an earlier selection left behind.
TEST_F(Acceso, RechazaElDuplicadoSegunSuPropiaBusqueda) {
    escribirLista("OTRA / H1,otra,u,,h1\r\n");
    auto m = modelo();  // the load selected OTRA / H1: its server is the window's now
    m->fijarTexto(C::TxtDbName, QStringLiteral("otra"));
    m->fijarTexto(C::TxtServidor, QStringLiteral("h1:1500"));
    m->Registrar();
    ASSERT_EQ(env.dialogos.textos(), QStringList{mensajes::kConexionYaExiste});
    EXPECT_EQ(env.dialogos.registros()[0].titulo, trelvada::mensajes::kTituloAtencionSinTilde);
    EXPECT_EQ(leerBytes(rutaLista()), QByteArray("OTRA / H1,otra,u,,h1\r\n"));

    env.dialogos.limpiar();
    teclearBasePrueba(*m);
    m->Registrar();
    EXPECT_FALSE(env.dialogos.textos().contains(mensajes::kConexionYaExiste));
    EXPECT_TRUE(leerBytes(rutaLista()).contains(nombreBasePrueba().toLatin1()));
}

TEST_F(Acceso, NoRegistraLoQueNoConecta) {
    escribirLista("A / H1,a,u,,h1\r\n");
    auto m = modelo();
    const QString inexistente = env.ruta(QStringLiteral("no_existe.db"));
    m->fijarTexto(C::TxtDbName, inexistente);
    m->fijarTexto(C::TxtServidor, QStringLiteral(" sqlite "));
    m->Registrar();
    EXPECT_EQ(env.dialogos.textos(), QStringList{mensajes::noSePudoConectar(QStringLiteral("sqlite"))});
    EXPECT_EQ(env.dialogos.registros()[0].titulo, trelvada::mensajes::kTituloAvisoOperadorMayusculas);
    EXPECT_EQ(leerBytes(rutaLista()), QByteArray("A / H1,a,u,,h1\r\n"));
    EXPECT_FALSE(QFileInfo::exists(inexistente));
}

TEST_F(Acceso, RechazaComasYComillasAntesDeProbar) {
    auto m = modelo();
    m->fijarTexto(C::TxtDbName, QStringLiteral("a,b"));
    m->fijarTexto(C::TxtServidor, QStringLiteral("sqlite"));
    m->Registrar();
    ASSERT_EQ(env.dialogos.registros().size(), 1);
    EXPECT_TRUE(env.dialogos.registros()[0].texto.contains(QStringLiteral("comas")));
    EXPECT_FALSE(QFileInfo::exists(rutaLista()));
    EXPECT_TRUE(env.datos().EstaConectado());
}

// A failing append shows the error and the command still starts the tool and closes the connection.
TEST_F(Acceso, ElErrorDeEscrituraSeMuestraYSigueConLaHerramienta) {
    QDir().mkpath(rutaLista());  // a folder where the file should be
    QFile herramienta(env.ruta(QStringLiteral("programa/registrar")));
    ASSERT_TRUE(herramienta.open(QIODevice::WriteOnly));
    herramienta.close();
    auto m = modelo({QStringLiteral("registrar"), {}});
    teclearBasePrueba(*m);
    m->Registrar();
    ASSERT_EQ(env.dialogos.registros().size(), 1);
    EXPECT_TRUE(env.dialogos.registros()[0].texto.startsWith(mensajes::fallaInicioServidor(53, {})));
    EXPECT_EQ(env.dialogos.registros()[0].estilo, 0);
    EXPECT_EQ(env.escritorio.inicios.size(), 1);
    EXPECT_FALSE(env.datos().EstaConectado());
}

// Without a list file, "Conectar" registers the typed connection first, then closes.
TEST_F(Acceso, ConectarSinListaRegistraPrimero) {
    auto m = modelo();
    teclearBasePrueba(*m);
    m->Conectar();
    EXPECT_TRUE(m->Aceptar);
    EXPECT_EQ(RegistroBases(rutaLista()).nombres(), QList<QString>{nombreBasePrueba()});
}

// The window as the start-up shows it: Esc cancels, "Conectar" hands the boxes back.
TEST_F(Acceso, VentanaModalDevuelveLoElegido) {
    escribirLista("A / H1,a,u,,h1:1600\r\n");
    RegistroConexionVentana registro;
    QTimer::singleShot(0, [&] {
        frmAcceso* v = registro.ventana();
        EXPECT_TRUE(v->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(v->isModal());
        EXPECT_EQ(v->TxtDbName->text(), QStringLiteral("empresa"));
        QTest::keyClick(v, Qt::Key_Escape);
    });
    EXPECT_FALSE(registro.Mostrar(
        env.sesion(),
        {QStringLiteral("srv"), QStringLiteral("empresa"), QStringLiteral("ANA"), QStringLiteral("x"), {}}));

    QTimer::singleShot(0, [&] {
        frmAcceso* v = registro.ventana();
        EXPECT_EQ(v->lstBases->count(), 1);
        QTest::keyClicks(v->TxtUserPassword, QStringLiteral("clave"));
        v->bcAceptar->click();
    });
    const auto r = registro.Mostrar(
        env.sesion(),
        {QStringLiteral("srv"), QStringLiteral("empresa"), QStringLiteral("ANA"), QString(), {}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->servidor, QStringLiteral("srv"));
    EXPECT_EQ(r->base, QStringLiteral("empresa"));
    EXPECT_EQ(r->usuario, QStringLiteral("ANA"));
    EXPECT_EQ(r->clave, QStringLiteral("clave"));
    EXPECT_EQ(r->puerto, QStringLiteral("1600"));
    EXPECT_EQ(env.sesion().ClaveUsuario, QStringLiteral("clave"));
}

// Without a list file "Conectar" first registers the connection, which refills the boxes from the
// new list (user and password emptied): the window still hands back what the user typed, so the
// right password is taken the first time.
TEST_F(Acceso, VentanaSinListaDevuelveLoTecleadoAunqueRegistre) {
    RegistroConexionVentana registro;
    QTimer::singleShot(0, [&] {
        frmAcceso* v = registro.ventana();
        v->TxtUserPassword->clear();
        QTest::keyClicks(v->TxtUserPassword, QStringLiteral("buena"));
        v->bcAceptar->click();
    });
    const auto r = registro.Mostrar(
        env.sesion(),
        {QStringLiteral("sqlite"), env.archivoBase(), QStringLiteral("ANA"), QStringLiteral("mala"), {}});
    ASSERT_TRUE(r);
    EXPECT_EQ(RegistroBases(rutaLista()).nombres(), QList<QString>{nombreBasePrueba()});
    EXPECT_EQ(r->usuario, QStringLiteral("ANA"));
    EXPECT_EQ(r->clave, QStringLiteral("buena"));
    EXPECT_EQ(r->base, env.archivoBase());
}

// Enter walks the boxes and stops on "Conectar" without pressing it; a double click connects.
TEST_F(Acceso, VentanaEnterYDobleClic) {
    escribirLista("A / H1,a,u,,h1\r\n");
    frmAcceso v(env.sesion(), RegistroBases(rutaLista()), {});
    v.show();
    QApplication::setActiveWindow(&v);
    v.TxtUserId->setFocus();
    for (QWidget* siguiente :
         std::initializer_list<QWidget*>{v.TxtUserPassword, v.TxtDbName, v.TxtServidor, v.bcAceptar}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), siguiente);
    }
    EXPECT_FALSE(v.modelo().Aceptar);
    EXPECT_TRUE(v.isVisible());

    const QPoint punto = v.lstBases->visualItemRect(v.lstBases->item(0)).center();
    // A double click arrives after the click of its first press.
    QTest::mouseClick(v.lstBases->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(v.lstBases->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_TRUE(v.modelo().Aceptar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(env.sesion().UsuarioActual, QString());
}

}  // namespace
}  // namespace trelvada::sesion
