#include "dbase/storecore/widgets/ObjectListColumns.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "dbase/storecore/ObjectTypeCodes.h"

std::vector<ObjectListColumn> ObjectListColumnsFor(LONG objType, int clientWidth)
{
    std::vector<ObjectListColumn> columns{{"Name"}, {"Date-Time"}};
    switch (objType) {
    case OBTYPE_SAMPLE:
    case OBTYPE_FRAGMENT_RESULT:
        columns.push_back({"Barcode"});
        columns.push_back({"Sample"});
        break;
    case OBTYPE_SAMPLE_DATA:
    case OBTYPE_SAMPLE_TABLE:
    case OBTYPE_SAMPLE_TABLE_RESULT:
        columns.push_back({"Barcode"});
        break;
    default:
        break;
    }
    const int share = clientWidth / static_cast<int>(columns.size());
    int left = clientWidth;
    for (std::size_t index = 0; index + 1 < columns.size(); ++index) {
        columns[index].width = share;
        left -= share;
    }
    columns.back().width = left;
    return columns;
}

void SetListColumns(LONG objType, QTreeWidget& listCtrl)
{
    // The frame's inside rather than the viewport: a view not yet shown has no laid-out viewport.
    const std::vector<ObjectListColumn> columns = ObjectListColumnsFor(objType, listCtrl.contentsRect().width());
    QStringList captions;
    for (const ObjectListColumn& column : columns)
        captions << QString::fromStdString(column.caption);
    listCtrl.setColumnCount(static_cast<int>(columns.size()));
    listCtrl.setHeaderLabels(captions);
    listCtrl.header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    listCtrl.header()->setStretchLastSection(false);
    for (std::size_t index = 0; index < columns.size(); ++index)
        listCtrl.setColumnWidth(static_cast<int>(index), columns[index].width);
}

namespace storecore {

PROPERTY SortPropertyOfColumn(int column)
{
    switch (column) {
    case 1:
        return PROPERTY_DATETIME;
    case 2:
        return PROPERTY_BARCODE;
    case 3:
        return PROPERTY_SAMPLEDATA_NAME;
    default:
        return PROPERTY_NAME;
    }
}

} // namespace storecore
