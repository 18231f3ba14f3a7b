// Keyboard moves in a grid of controls (the output tiles, the pad's keys, the icon libraries):
// the arrow keys, Home and End move the focus from cell to cell, and the grid is one Tab stop.
import type { VnkCore } from '../core-boundary';

// Where a key (KeyboardEvent.key) moves from cell `at` in a grid of `count` cells with `columns`
// columns, by the core's rule (the desktop's too); null for keys that do not move. Left and right
// run on across rows when `flowing`.
export function gridMove(
  core: VnkCore,
  key: string,
  at: number,
  count: number,
  columns: number,
  flowing: boolean,
): number | null {
  return core.gridStep(key, at, count, columns, flowing);
}

// The columns of cells that flow with their panel's width: those on the first cell's row.
export function flowColumns(cells: ArrayLike<HTMLElement>): number {
  const top = cells[0]?.offsetTop;
  let columns = 0;
  while (columns < cells.length && cells[columns].offsetTop === top) columns++;
  return Math.max(1, columns);
}
