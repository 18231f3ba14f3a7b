// The ES module em++ writes for web/core (generated/vnk-core.mjs), typed by the interface written
// from the core's declarations.
declare module '*/generated/vnk-core.mjs' {
  const createVnkCore: (options?: object) => Promise<import('./core-boundary').VnkCore>;
  export default createVnkCore;
}
