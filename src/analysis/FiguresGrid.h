#pragma once

class QTableWidget;

// The grid of figures per angle as the Statistics and History windows show
// it: read-only, exactly as tall as its lines, each cell centred and present
// from the start so that filling it never creates items.
void SetUpFiguresGrid(QTableWidget& grid);
