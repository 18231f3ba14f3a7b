// A field of the wiring plan as the user types it: a plain text field (the core reads the number
// as typed and says how it keeps it), handed to the session on Enter or on leaving the field. A
// value the session refuses is not kept: the field shows the plan's value again, and the reason
// stays beside it, as its description, until the user types again or anything changes. What is
// being typed is left alone by redraws (Try it redraws as its clock runs); only a new value of
// the plan's, or a commit, sets the field.
import { html, nothing } from 'lit';

// The refusal a page shows, and which of its fields it belongs to.
export interface FieldRefusal {
  field: string;
  text: string;
}

export interface PlanFieldOptions {
  id: string;
  text: string;  // as the plan holds it
  placeholder: string;
  refusal: string;  // '' when none
  // Hands the typed text over; gives the text the plan holds then.
  commit: (typed: string) => string;
  typing: () => void;
  numeric: boolean;  // a number: the phone's keyboard offers digits and a decimal point
  label?: string;  // the field's name when no <label> names it
  className?: string;
}

export function planTextField(options: PlanFieldOptions) {
  const refusalId = `${options.id}-refusal`;
  return html`<input
      id=${options.id}
      class="plan-field ${options.className ?? ''}"
      type="text"
      inputmode=${options.numeric ? 'decimal' : nothing}
      autocomplete="off"
      spellcheck="false"
      .value=${options.text}
      placeholder=${options.placeholder}
      aria-label=${options.label ?? nothing}
      aria-invalid=${options.refusal ? 'true' : nothing}
      aria-describedby=${options.refusal ? refusalId : nothing}
      @change=${(event: Event) => {
        const field = event.target as HTMLInputElement;
        field.value = options.commit(field.value);
      }}
      @input=${() => options.typing()}
    />${options.refusal
      ? html`<span id=${refusalId} class="plan-refusal" role="alert">${options.refusal}</span>`
      : nothing}`;
}
