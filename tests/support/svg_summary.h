#pragma once

// What an SVG document draws, read with Qt's XML reader: the root's size, the paths per stroke
// colour with their dashes, the filled circles' colours and the texts. Presentation attributes
// inherit from the enclosing groups, as an SVG viewer applies them.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

namespace schnittpunkt::testing {

struct SvgSummary {
    bool valid = false;  // well-formed, with an <svg> root
    QString error;
    QString width, height, view_box;
    QHash<QString, int> paths_by_stroke;           // stroke colour ("#ff0000") -> number of <path>s
    QHash<QString, QStringList> dashes_by_stroke;  // -> each path's stroke-dasharray ("4,4")
    int polylines = 0;  // one per segment instead of a path would show here
    QStringList circle_fills;
    QStringList texts;
};

inline SvgSummary summarize_svg(const QByteArray& document) {
    SvgSummary summary;
    QXmlStreamReader xml(document);
    struct Style {
        QString stroke, fill, dashes;
    };
    std::vector<Style> styles{Style{}};
    bool root_seen = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            styles.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        Style style = styles.back();
        if (attributes.hasAttribute(QStringLiteral("stroke")))
            style.stroke = attributes.value(QStringLiteral("stroke")).toString();
        if (attributes.hasAttribute(QStringLiteral("fill")))
            style.fill = attributes.value(QStringLiteral("fill")).toString();
        if (attributes.hasAttribute(QStringLiteral("stroke-dasharray")))
            style.dashes = attributes.value(QStringLiteral("stroke-dasharray")).toString();
        styles.push_back(style);
        const auto name = xml.name();
        if (!root_seen) {
            root_seen = true;
            if (name != u"svg") return summary;
            summary.width = attributes.value(QStringLiteral("width")).toString();
            summary.height = attributes.value(QStringLiteral("height")).toString();
            summary.view_box = attributes.value(QStringLiteral("viewBox")).toString();
        } else if (name == u"path") {
            ++summary.paths_by_stroke[style.stroke];
            summary.dashes_by_stroke[style.stroke] << style.dashes;
        } else if (name == u"polyline" || name == u"line") {
            ++summary.polylines;
        } else if (name == u"circle" || name == u"ellipse") {
            summary.circle_fills << style.fill;
        } else if (name == u"text") {
            summary.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            styles.pop_back();  // readElementText consumed the end of the element
        }
    }
    summary.error = xml.errorString();
    summary.valid = root_seen && !xml.hasError();
    return summary;
}

}  // namespace schnittpunkt::testing
