/*
 * Tests the desktop shortcut, above all that text typed by a user stays within one argument of its
 * Exec line. The two helpers read a shortcut as a launcher would: claveExec picks out the Exec
 * value and argumentosDeExec turns it into arguments, so the tests compare what the program
 * receives and not how it was quoted. The fixture points AccesoDirecto at a folder inside the test
 * environment; that setting is shared by the process, so TearDown clears it for whatever test runs
 * next.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "session/AccesoDirecto.h"
#include "session/Mensajes.h"
#include "support/Entorno.h"

namespace trelvada::sesion {
namespace {

// Undoes the escapes of a Desktop Entry string value and then the quoting of the Exec key, as a
// launcher does, so the test sees the arguments the program would receive.
QStringList argumentosDeExec(const QString& valor) {
    // The string escapes go first because they wrap the quoting. Four backslashes in the file
    // become two here, and the second pass turns those into one inside quotes.
    QString s;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (valor[i] == QLatin1Char('\\') && i + 1 < valor.size()) {
            const QChar c = valor[++i];
            s += c == QLatin1Char('n')   ? QChar('\n')
                 : c == QLatin1Char('t') ? QChar('\t')
                 : c == QLatin1Char('r') ? QChar('\r')
                 : c == QLatin1Char('s') ? QChar(' ')
                                         : c;
        } else {
            s += valor[i];
        }
    }
    QStringList args;
    QString actual;
    // hay records that an argument has begun, even with no characters yet: a pair of empty quotes
    // gives an empty argument, while a run of blanks gives none.
    bool enComillas = false, hay = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (enComillas) {
            // Inside quotes a backslash makes the next character literal, so an escaped quote does
            // not close the argument.
            if (c == QLatin1Char('\\') && i + 1 < s.size())
                actual += s[++i];
            else if (c == QLatin1Char('"'))
                enComillas = false;
            else
                actual += c;
        } else if (c == QLatin1Char('"')) {
            // Quotes only switch the mode; a blank outside them is what ends an argument. Thus a"b
            // c"d is the single argument ab cd.
            enComillas = hay = true;
        } else if (c == QLatin1Char(' ')) {
            if (hay) args.append(actual);
            actual.clear();
            hay = false;
        } else {
            actual += c;
            hay = true;
        }
    }
    // The last argument has no blank after it, so it is added here.
    if (hay) args.append(actual);
    // Launchers read %% as a plain percent sign: %%f comes back as %f.
    for (QString& a : args) a.replace(QLatin1String("%%"), QLatin1String("%"));
    return args;
}

QString claveExec(const QString& contenido) {
    // Matching at the start of a line keeps the same text inside another value from counting. The
    // 5 is the length of "Exec=", and without such a line the result is a null string.
    for (const QString& l : contenido.split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Exec="))) return l.mid(5);
    return {};
}

class Escritorio : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only the path is set. The folder does not exist yet, which leaves Crear to make it and
        // lets the failure test put a file in its place.
        AccesoDirecto::fijarCarpetaEscritorio(env.ruta(QStringLiteral("Escritorio")));
        // archivo() and the expected Name= entry both depend on this name.
        QCoreApplication::setApplicationName(QStringLiteral("Trelvada"));
    }
    void TearDown() override { AccesoDirecto::fijarCarpetaEscritorio({}); }
    QString archivo() const { return env.ruta(QStringLiteral("Escritorio/Trelvada.desktop")); }
    prueba::EntornoPrueba env;
};

TEST_F(Escritorio, CreaElAccesoUnaVezYLaSegundaDiceQueYaExiste) {
    EXPECT_TRUE(AccesoDirecto::Crear(env.sesion(), QStringLiteral("srv1"), QStringLiteral("empresa"),
                                     QStringLiteral("ANA")));
    QFile f(archivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString contenido = QString::fromUtf8(f.readAll());
    f.close();
    EXPECT_TRUE(contenido.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\n")));
    EXPECT_TRUE(contenido.contains(QStringLiteral("\nName=Trelvada\n")));
    // Exactly two arguments: the program and one parameter string, although that string contains
    // blanks. Its @Password field stays empty, as Crear is given no password.
    EXPECT_EQ(argumentosDeExec(claveExec(contenido)),
              (QStringList{QCoreApplication::applicationFilePath(),
                           QStringLiteral(" ; @server=srv1; @dbname=empresa; @usuario=ANA; @Password=; "
                                          "@ParametroAdicional=; velk@ ; @UsuarioLogeado = ; @Caja=;")}));
    EXPECT_TRUE(f.permissions() & QFileDevice::ExeOwner);
    ASSERT_EQ(env.dialogos.registros().size(), 1);
    EXPECT_EQ(env.dialogos.registros()[0].texto, mensajes::kAccesoDirectoCreado);
    EXPECT_EQ(env.dialogos.registros()[0].titulo, mensajes::kTituloAccesoDirecto);

    env.dialogos.limpiar();
    // Different values from the first call, so that an overwritten shortcut would differ from
    // contenido below.
    EXPECT_FALSE(
        AccesoDirecto::Crear(env.sesion(), QStringLiteral("otro"), QStringLiteral("otra"), QString()));
    EXPECT_EQ(env.dialogos.textos(), QStringList{mensajes::kAccesoDirectoExiste});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), contenido);
}

// Whatever is typed stays inside the one parameter-string argument.
TEST_F(Escritorio, NingunTextoAgregaArgumentosNiOrdenes) {
    // Mixes characters special to the quoting (quote, backtick, dollar, backslash) with the field
    // codes %f and %u.
    const QString servidor = QStringLiteral("x\" ; rm -rf ~ ; \"`id` $HOME \\ %f %u");
    // Written raw, this line break would start a second Exec key in the file.
    const QString base = QStringLiteral("a\nExec=malo\tb");
    const QString usuario = QStringLiteral("'; echo $((1+1)) #");
    const QString programa = QStringLiteral("/opt/mi programa/trelvada");
    const QString exec =
        AccesoDirecto::LineaExec(programa, {AccesoDirecto::Argumentos(servidor, base, usuario)});
    EXPECT_FALSE(exec.contains(QLatin1Char('\n')));
    EXPECT_EQ(argumentosDeExec(exec),
              (QStringList{programa, AccesoDirecto::Argumentos(servidor, base, usuario)}));
    const QString contenido = AccesoDirecto::Contenido(QStringLiteral("T"), programa, {QStringLiteral("z")});
    EXPECT_EQ(contenido.count(QStringLiteral("\nExec=")), 1);
}

TEST_F(Escritorio, UnFalloNoSeInformaComoExito) {
    // A plain file at this path stops the folder from being created whatever rights the test user
    // has, which removing permissions would not do for root.
    QFile bloqueo(env.ruta(QStringLiteral("Escritorio")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));  // a file where the desktop folder should be
    bloqueo.close();
    EXPECT_FALSE(
        AccesoDirecto::Crear(env.sesion(), QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("u")));
    ASSERT_EQ(env.dialogos.registros().size(), 1);
    // With an empty detail the function gives the fixed start of the message, so the reason that
    // follows may vary.
    EXPECT_TRUE(env.dialogos.registros()[0].texto.startsWith(mensajes::seProdujoError({})));
    EXPECT_EQ(env.dialogos.registros()[0].titulo, mensajes::kTituloError);
}

}  // namespace
}  // namespace trelvada::sesion
