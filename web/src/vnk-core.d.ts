// The ES module em++ writes for web/core (generated/vnk-core.mjs).
declare module '*/generated/vnk-core.mjs' {
  const createVnkCore: (options?: object) => Promise<any>;
  export default createVnkCore;
}
