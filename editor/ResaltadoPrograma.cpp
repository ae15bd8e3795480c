#include "ResaltadoPrograma.h"

#include <string>

namespace talvora::editor {

namespace {

QTextCharFormat Formato(Categoria categoria)
{
    QTextCharFormat f;
    switch (categoria) {
    case Categoria::NumeroBloque: f.setForeground(QColor(128, 128, 128)); break;
    case Categoria::FuncionGM:
        f.setForeground(QColor(0, 0, 192));
        f.setFontWeight(QFont::Bold);
        break;
    case Categoria::Coordenada: f.setForeground(QColor(0, 112, 0)); break;
    case Categoria::Parametro: f.setForeground(QColor(144, 0, 144)); break;
    case Categoria::Comentario:
        f.setForeground(QColor(150, 90, 0));
        f.setFontItalic(true);
        break;
    }
    return f;
}

} // namespace

ResaltadoPrograma::ResaltadoPrograma(QTextDocument* documento, TablaSintaxis tabla)
    : QSyntaxHighlighter(documento), tabla_(std::move(tabla))
{
}

void ResaltadoPrograma::highlightBlock(const QString& texto)
{
    // One byte per UTF-16 unit, so the pieces' offsets are the widget's; the dialect is ASCII.
    std::string linea(static_cast<std::size_t>(texto.size()), '?');
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i].unicode() < 128) linea[static_cast<std::size_t>(i)] = static_cast<char>(texto[i].unicode());
    for (const Tramo& t : Colorear(linea, tabla_))
        setFormat(static_cast<int>(t.inicio), static_cast<int>(t.longitud), Formato(t.categoria));
}

} // namespace talvora::editor
