#include "reports/Band.h"

namespace reports {

const TextItem* Band::Find(const std::string& name) const {
    for (const TextItem& t : texts)
        if (t.name == name) return &t;
    return nullptr;
}

QString Band::Text(const std::string& name) const {
    const TextItem* t = Find(name);
    return t ? t->text : QString();
}

const FillItem* Band::FindFill(const std::string& name) const {
    for (const FillItem& f : fills)
        if (f.name == name) return &f;
    return nullptr;
}

std::vector<const Band*> Page::Bands(BandKind kind) const {
    std::vector<const Band*> out;
    for (const Band& b : bands)
        if (b.kind == kind) out.push_back(&b);
    return out;
}

std::vector<const Band*> ReportDocument::Details() const {
    std::vector<const Band*> out;
    for (const Page& p : pages)
        for (const Band& b : p.bands)
            if (b.kind == BandKind::Detail) out.push_back(&b);
    return out;
}

}  // namespace reports
