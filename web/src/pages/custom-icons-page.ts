// <custom-icons-page>: not written yet.
import { html, LitElement } from 'lit';

import type { Core } from '../core';
import type { Dialogs } from '../dialogs';
import type { ConfigurationDocument } from '../document';

export class CustomIconsPage extends LitElement {
  static override properties = { core: { attribute: false }, doc: { attribute: false } };

  declare core: Core | undefined;
  declare doc: ConfigurationDocument | undefined;
  dialogs: Dialogs | undefined;

  override createRenderRoot(): HTMLElement {
    return this;
  }

  override render() {
    return html`<p class="not-yet">This page is not in this version yet.</p>`;
  }
}

customElements.define('custom-icons-page', CustomIconsPage);

declare global {
  interface HTMLElementTagNameMap {
    'custom-icons-page': CustomIconsPage;
  }
}
