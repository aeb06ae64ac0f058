// The texts a person reads, as the sources hold them: no misspelling seen before comes back.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace trelvada {
namespace {

// Every quoted text of the program's sources (src/ and app/) with a word spelt wrong.
TEST(Ortografia, NingunTextoLlevaUnaFaltaYaVista) {
    static const QRegularExpression literal(QStringLiteral(R"("(?:[^"\\\n]|\\.)*")"));
    static const QRegularExpression falta(
        QStringLiteral(R"(\b(?:prodr[aá]n?|exito(?:so|sa)?)\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QStringList halladas;
    int archivos = 0;
    for (const char* carpeta : {"src", "app"}) {
        QDirIterator it(QStringLiteral(TRELVADA_RAIZ "/") + QLatin1String(carpeta),
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            ++archivos;
            const QString fuente = QString::fromUtf8(f.readAll());
            for (auto l = literal.globalMatch(fuente); l.hasNext();) {
                const QString texto = l.next().captured();
                if (const auto m = falta.match(texto); m.hasMatch())
                    halladas << f.fileName() + QStringLiteral(": ") + m.captured();
            }
        }
    }
    EXPECT_GT(archivos, 0);
    EXPECT_TRUE(halladas.isEmpty()) << halladas.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace trelvada
