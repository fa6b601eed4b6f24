// Lighthouse on a phone and on a desktop: accessibility and best practices score 100 (no
// console message, no script policy error, every control named). Performance is timing and
// belongs to the benchmark (bench/web-page.mjs); it is reported here only as a note.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {lighthouseScores} from './lighthouse.mjs';

test('Lighthouse: accessibility and best practices 100 on a phone and a desktop', async (t) => {
  const scores = await lighthouseScores();
  for (const [device, score] of Object.entries(scores)) {
    t.diagnostic(`${device}: performance ${score.performance}`);
    assert.deepEqual({device, accessibility: score.accessibility, bestPractices: score.bestPractices,
      failed: score.failed}, {device, accessibility: 100, bestPractices: 100, failed: []});
  }
});
