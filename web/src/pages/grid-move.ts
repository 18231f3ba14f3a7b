// Keyboard moves in a grid of controls (the output tiles, the pad's keys, the icon libraries):
// the arrow keys, Home and End move the focus from cell to cell, and the grid is one Tab stop.

// Where a key moves from cell `at` in a grid of `count` cells with `columns` columns; null for
// other keys. Left and right run on across rows when `flowing`, else stop at the row's ends; up
// and down stop at the first and last row.
export function gridMove(
  key: string,
  at: number,
  count: number,
  columns: number,
  flowing: boolean,
): number | null {
  const column = at % columns;
  switch (key) {
    case 'ArrowLeft':
      return flowing ? Math.max(0, at - 1) : column > 0 ? at - 1 : at;
    case 'ArrowRight':
      return flowing
        ? Math.min(count - 1, at + 1)
        : column < columns - 1 && at + 1 < count
          ? at + 1
          : at;
    case 'ArrowUp':
      return at - columns >= 0 ? at - columns : at;
    case 'ArrowDown':
      return at + columns < count ? at + columns : at;
    case 'Home':
      return 0;
    case 'End':
      return count - 1;
    default:
      return null;
  }
}

// The columns of cells that flow with their panel's width: those on the first cell's row.
export function flowColumns(cells: ArrayLike<HTMLElement>): number {
  const top = cells[0]?.offsetTop;
  let columns = 0;
  while (columns < cells.length && cells[columns].offsetTop === top) columns++;
  return Math.max(1, columns);
}
